#include "defaultemptyrestorewidget.h"

#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vpalette.h"

#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

DefaultEmptyRestoreWidget::DefaultEmptyRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("DefaultEmptyRestoreWidget"));
    initUI();
    initLayout();
}

void DefaultEmptyRestoreWidget::showBackupPage()
{
    Q_EMIT notifyShowBackupPage();
}

void DefaultEmptyRestoreWidget::initUI()
{
    m_title = new VLabel(tr("Backup files"), this);
    m_title->setAccessibleName(QStringLiteral("DefaultEmptyRestoreWidget_BackupFiles"));
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T3);
    QFont titleFont = m_title->font();
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_newBackupButton = new QPushButton(tr("Create Backup"), this);
    m_newBackupButton->setAccessibleName(QStringLiteral("yra_DefaultEmptyRestoreWidget_newBackupButton"));
    VFontSizeManager::instance()->bind(m_newBackupButton, VFontSizeManager::T5);

    m_message = new VLabel(tr("No available backup files to restore"), this);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setAccessibleName(QStringLiteral("DefaultEmptyRestoreWidget_NoBackupFilesToRestore"));
    VFontSizeManager::instance()->bind(m_message, VFontSizeManager::T5);
    m_message->setForegroundRole(Vekta::Gui::VPalette::PlaceholderColor);
    m_message->setWordWrap(true);

    connect(m_newBackupButton, &QPushButton::clicked, this, &DefaultEmptyRestoreWidget::showBackupPage);
}

void DefaultEmptyRestoreWidget::initLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->addSpacing(10);
    layout->addWidget(m_title, 0, Qt::AlignLeft);
    layout->addSpacing(110);
    layout->addWidget(m_message, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    layout->addWidget(m_newBackupButton, 0, Qt::AlignHCenter);
    layout->addSpacing(184);
}
