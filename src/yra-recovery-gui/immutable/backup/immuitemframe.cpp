/*
 * Builds the common body of a storage card. The constructor creates the labels, the usage bar and
 * two legend chips, and fixes the bar to 0–100 with colour thresholds at 0 and 50. setUsagePercent
 * keeps the bar and the Used chip in step, and the Available chip follows the theme through
 * themeTypeChanged. m_spaceLabel starts null, and setSpaceText does nothing while it is null.
 * makeLegendRow hands the chips, their labels and the space label to a caller's layout.
 */
#include "immuitemframe.h"

#include "spaceitemframe.h"
#include "utils.h"
#include "vcoloredprogressbar.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vtiplabel.h"
#include "widgetfont.h"

#include <QHBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VColoredProgressBar;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VTipLabel;

namespace {

// A 12×12 borderless chip that fills its own background, so its colour comes from its palette or
// style sheet.
SpaceItemFrame *makeChip(QWidget *card)
{
    auto *chip = new SpaceItemFrame(card);
    chip->setFixedSize(12, 12);
    chip->setAutoFillBackground(true);
    chip->setFrameShape(QFrame::NoFrame);
    return chip;
}

VTipLabel *makeLegendLabel(const QString &text, QWidget *card)
{
    auto *label = new VTipLabel(text, card);
    WidgetFont::setWeight(label, QFont::Normal);
    VFontSizeManager::instance()->bind(label, VFontSizeManager::T5);
    return label;
}

} // namespace

ImmuItemFrame::ImmuItemFrame(const QString &title, const QString &description, const QString &iconPath,
                             QWidget *parent)
    : VFrame(parent)
    , m_iconLabel(new VLabel(this))
    , m_titleLabel(new VLabel(title, this))
    , m_descLabel(new VTipLabel(description, this))
    , m_usageBar(new VColoredProgressBar(this))
    , m_usedChip(makeChip(this))
    , m_usedLabel(makeLegendLabel(tr("Used"), this))
    , m_availableChip(makeChip(this))
    , m_availableLabel(makeLegendLabel(tr("Available"), this))
    , m_lowColor(35, 196, 108)
    , m_highColor(255, 69, 58)
{
    Q_UNUSED(iconPath)
    m_descLabel->setMinimumWidth(620);
    m_descLabel->setWordWrap(true);

    m_usageBar->setFixedSize(610, 30);
    m_usageBar->setAlignment(Qt::AlignCenter);
    m_usageBar->setRange(0, 100);
    // The thresholds use the same two colours as the Used chip and switch at 50, just as
    // setUsagePercent does.
    m_usageBar->addThreshold(0, QBrush(m_lowColor));
    m_usageBar->addThreshold(50, QBrush(m_highColor));
    m_usageBar->setTextVisible(false);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("ImmuItemFrame"));
    setBackgroundRole(VPalette::ItemBackground);
    setLineWidth(0);

    // Set once now, then again on each theme change.
    updateAvailableColor();
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            [this] { updateAvailableColor(); });
}

void ImmuItemFrame::setIcon(const QString &path, const QSize &size)
{
    if (m_iconLabel)
        m_iconLabel->setPixmap(Utils::hidpiPixmap(path, size));
}

void ImmuItemFrame::setSpaceText(const QString &text)
{
    if (m_spaceLabel)
        m_spaceLabel->setText(text);
}

void ImmuItemFrame::setUsagePercent(int percent)
{
    if (m_usageBar)
        m_usageBar->setValue(percent);

    // Example: 30 gives the green (35,196,108) chip, 50 or 80 give the red (255,69,58) one, and 0
    // or a negative value gives grey at 20% opacity.
    QColor used(48, 48, 48);
    used.setAlphaF(0.2f);
    if (percent >= 50)
        used = m_highColor;
    else if (percent > 0)
        used = m_lowColor;
    QPalette palette;
    // Setting Base in every colour group keeps the chip's colour the same when the window is
    // inactive or disabled.
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(used));
    m_usedChip->setPalette(palette);
}

void ImmuItemFrame::updateAvailableColor()
{
    const bool dark = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType;
    // The light-theme colour equals the Used chip's grey at 0%, so an empty disk shows both chips
    // alike.
    m_availableChip->setStyleSheet(dark
                                       ? QStringLiteral("background-color: rgba(150, 150, 150, 0.8); color: palette(text);")
                                       : QStringLiteral("background-color: rgba(48, 48, 48, 0.2); color: palette(text);"));
}

void ImmuItemFrame::setItemAccessibleName(const QString &name)
{
    setAccessibleName(name);
}

void ImmuItemFrame::setTitleAccessibleName(const QString &name)
{
    if (m_titleLabel)
        m_titleLabel->setAccessibleName(name);
}

void ImmuItemFrame::setDescriptionAccessibleName(const QString &name)
{
    if (m_descLabel)
        m_descLabel->setAccessibleName(name);
}

void ImmuItemFrame::setIconAccessibleName(const QString &name)
{
    if (m_iconLabel)
        m_iconLabel->setAccessibleName(name);
}

// Each call returns a new layout with no parent. The widgets stay children of the card, and the
// caller has to add the layout to its own.
QHBoxLayout *ImmuItemFrame::makeLegendRow()
{
    auto *legend = new QHBoxLayout;
    legend->addWidget(m_usedChip, 0, Qt::AlignCenter);
    legend->addSpacing(5);
    legend->addWidget(m_usedLabel);
    legend->addSpacing(30);
    legend->addWidget(m_availableChip, 0, Qt::AlignCenter);
    legend->addSpacing(5);
    legend->addWidget(m_availableLabel);
    legend->addStretch();
    legend->addWidget(m_spaceLabel, 0, Qt::AlignRight);
    return legend;
}
