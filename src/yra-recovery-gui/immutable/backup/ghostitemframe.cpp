/*
 * Builds the storage card of the system clone page on ImmuItemFrame. initUI makes the space label
 * and the tip line, and hides the inherited title and description. initLayout then places the icon
 * on the left, with a column of tip line, usage bar and legend beside it. initLayout adds the tip
 * line that initUI creates, so initUI must run first. Each tip setter is a no-op until initUI has
 * made the tip line.
 */
#include "ghostitemframe.h"

#include "tipswidget.h"
#include "vcoloredprogressbar.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vtiplabel.h"
#include "widgetfont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Gui::VPalette;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VTipLabel;

GhostItemFrame::GhostItemFrame(const QString &title, const QString &description, const QString &iconPath,
                               QWidget *parent)
    : ImmuItemFrame(title, description, iconPath, parent)
{
    // The width is fixed and the height expands. WA_Hover makes the card receive hover enter and
    // leave events.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("GhostItemFrame"));
    setBackgroundRole(VPalette::ItemBackground);
    setLineWidth(0);
}

void GhostItemFrame::initUI()
{
    m_spaceLabel = new VTipLabel(QString(), this);
    WidgetFont::setWeight(m_spaceLabel, QFont::Normal);
    VFontSizeManager::instance()->bind(m_spaceLabel, VFontSizeManager::T7);

    // Created without a parent. Once tipRow sits in the layout installed on this card, the tip
    // line is reparented to the card.
    m_tipsWidget = new TipsWidget;

    // The icon is centred inside its own label, and initLayout aligns that label to the left of
    // the card.
    m_iconLabel->setAlignment(Qt::AlignCenter);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T3);
    // Neither the title nor the description has a place on this card.
    m_titleLabel->hide();
    m_descLabel->hide();
}

void GhostItemFrame::initLayout()
{
    auto *tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(0, 0, 0, 0);
    tipRow->addWidget(m_tipsWidget, 0, Qt::AlignLeft);
    tipRow->addSpacing(5);
    tipRow->addStretch();

    auto *textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(20, 0, 50, 0);
    textColumn->setSpacing(0);
    // The fixed spacings of 38, then 5 plus 30, then 5 set the tip line, the bar and the legend at
    // fixed distances from the card's top. The final stretch takes any extra height.
    textColumn->addSpacing(38);
    textColumn->addLayout(tipRow);
    textColumn->addSpacing(5);
    textColumn->addSpacing(30);
    textColumn->addWidget(m_usageBar, 0, Qt::AlignLeft);
    textColumn->addSpacing(5);
    textColumn->addLayout(makeLegendRow());
    textColumn->addStretch();

    // Installing this layout on the card reparents every widget it holds, including the parentless
    // tip line.
    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setContentsMargins(20, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addWidget(m_iconLabel, 0, Qt::AlignLeft);
    m_mainLayout->addLayout(textColumn);
}

void GhostItemFrame::setTipsText(const QString &text)
{
    // The null check makes calls made before initUI harmless.
    if (m_tipsWidget)
        m_tipsWidget->setText(text);
}

void GhostItemFrame::setTipsStatus(int status)
{
    if (m_tipsWidget)
        m_tipsWidget->setStatus(status);
}

void GhostItemFrame::setTipsPixmap(const QPixmap &pixmap)
{
    if (m_tipsWidget)
        m_tipsWidget->setPixmap(pixmap);
}

void GhostItemFrame::setTipsSpinnerRunning(bool running)
{
    if (m_tipsWidget)
        m_tipsWidget->setSpinnerRunning(running);
}
