/*
 * Builds the page shown in place of the data backup table when the user has none: an icon, a bold
 * placeholder-coloured line and a Return button that only emits cancel(). The constructor makes
 * the widgets in initUI() before initLayout() places them, since the layout adds the members
 * initUI() created.
 */
#include "defaultdatarestorewidget.h"

#include "utils.h"
#include "vfontsizemanager.h"
#include "vlabel.h"

#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

DefaultDataRestoreWidget::DefaultDataRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("DefaultDataRestoreWidget"));
    initUI();
    initLayout();
}

void DefaultDataRestoreWidget::initUI()
{
    m_iconLabel = new VLabel(this);
    m_iconLabel->setPixmap(
        Utils::hidpiPixmap(QStringLiteral(":/resources/icons/no-dataBackup-134.png"), QSize(134, 134)));
    m_iconLabel->setAccessibleName(QStringLiteral("yraDataRestore_NoDataBackupIcon"));

    m_textLabel = new VLabel(tr("No available data backup to restore"), this);
    m_textLabel->setAlignment(Qt::AlignHCenter);
    m_textLabel->setAccessibleName(QStringLiteral("yraDataRestore_NoDataBackupToRestore"));
    VFontSizeManager::instance()->bind(m_textLabel, VFontSizeManager::T4);
    QFont font = m_textLabel->font();
    font.setWeight(QFont::DemiBold);
    m_textLabel->setFont(font);
    m_textLabel->setForegroundRole(Vekta::Gui::VPalette::PlaceholderColor);
    m_textLabel->setWordWrap(true);

    m_returnBtn = new QPushButton(tr("Return", "button"), this);
    m_returnBtn->setAccessibleName(QStringLiteral("yraDataRestore_Return"));
    m_returnBtn->setFixedWidth(200);
    VFontSizeManager::instance()->bind(m_returnBtn, VFontSizeManager::T5);
    // Return does nothing itself; whoever listens to cancel() decides which page comes next.
    connect(m_returnBtn, &QPushButton::clicked, this, &DefaultDataRestoreWidget::cancel);
}

void DefaultDataRestoreWidget::initLayout()
{
    // With zero margins, the two stretches centre the icon, the text and the 40-pixel gap in the
    // height above the button, and the button sits at the bottom edge.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_textLabel, 0, Qt::AlignHCenter);
    m_layout->addSpacing(40);
    m_layout->addStretch();
    m_layout->addWidget(m_returnBtn, 0, Qt::AlignHCenter);
}
