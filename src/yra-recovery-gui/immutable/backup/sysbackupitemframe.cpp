/*
 * Lays out the storage card over the base item frame's widgets: the icon on the left, and beside
 * it a text column holding the title and device on one row, then the description, the usage bar
 * and the legend row. The constructor only sets frame properties. initUI() must create the device
 * and space labels before initLayout() places them. setDeviceText() fills the device label
 * afterwards.
 */
#include "sysbackupitemframe.h"

#include "vcoloredprogressbar.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vtiplabel.h"
#include "widgetfont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Gui::VPalette;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VTipLabel;

SysBackupItemFrame::SysBackupItemFrame(const QString &title, const QString &description, const QString &iconPath,
                                       QWidget *parent)
    : ImmuItemFrame(title, description, iconPath, parent)
{
    // Fixed width, while the height grows with the page.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("SysBackupItemFrame"));
    setBackgroundRole(VPalette::NoType);
    setLineWidth(0);
}

void SysBackupItemFrame::initUI()
{
    m_deviceLabel = new VLabel(this);

    m_spaceLabel = new VTipLabel(QString(), this);
    WidgetFont::setWeight(m_spaceLabel, QFont::Normal);
    VFontSizeManager::instance()->bind(m_spaceLabel, VFontSizeManager::T7);

    // m_iconLabel, m_titleLabel and m_descLabel come from the base frame; only their alignment,
    // font and palette are set here.
    m_iconLabel->setAlignment(Qt::AlignCenter);

    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T4);
    WidgetFont::setWeight(m_titleLabel, QFont::Medium);

    m_descLabel->setAlignment(Qt::AlignLeft);
    WidgetFont::setWeight(m_descLabel, QFont::Normal);
    VFontSizeManager::instance()->bind(m_descLabel, VFontSizeManager::T7);
    QPalette palette = m_descLabel->palette();
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(Qt::black));
    m_descLabel->setPalette(palette);
}

void SysBackupItemFrame::initLayout()
{
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(m_titleLabel, 0, Qt::AlignLeft);
    titleRow->addSpacing(5);
    titleRow->addWidget(m_deviceLabel, 0, Qt::AlignLeft);
    titleRow->addStretch();

    auto *textColumn = new QVBoxLayout;
    // The column's horizontal margins are 20 from the icon and 40 before the card's right edge.
    // Its vertical gaps are the spacings below: 20 above the title row, 5 before the description,
    // 30 before the usage bar and 10 before the legend. Stretch at the end keeps them at the top.
    textColumn->setContentsMargins(20, 0, 40, 0);
    textColumn->setSpacing(0);
    textColumn->addSpacing(20);
    textColumn->addLayout(titleRow);
    textColumn->addSpacing(5);
    textColumn->addWidget(m_descLabel, 0, Qt::AlignLeft);
    textColumn->addSpacing(30);
    textColumn->addWidget(m_usageBar, 0, Qt::AlignLeft);
    textColumn->addSpacing(10);
    textColumn->addLayout(makeLegendRow());
    textColumn->addStretch();

    m_mainLayout = new QHBoxLayout(this);
    // Only a left margin of 20 before the icon; the text column supplies its own right margin.
    m_mainLayout->setContentsMargins(20, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addWidget(m_iconLabel, 0, Qt::AlignLeft);
    m_mainLayout->addLayout(textColumn);
}

void SysBackupItemFrame::setDeviceText(const QString &text)
{
    if (m_deviceLabel)
        m_deviceLabel->setText(text);
}
