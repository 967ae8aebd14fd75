#include "immurestorewidget.h"

#include "vfontsizemanager.h"
#include "vlabel.h"

#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

ImmuRestoreWidget::ImmuRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("ImmuRestoreWidget"));
    initUI();
}

void ImmuRestoreWidget::setSystemBackupInfoList(const QList<BackupInfo> &list)
{
    m_systemBackupList = list;
}

void ImmuRestoreWidget::setDataBackupInfoList(const QList<BackupInfo> &list)
{
    m_dataBackupList = list;
}

void ImmuRestoreWidget::setGhostBackupInfoList(const QList<BackupInfo> &list)
{
    m_ghostBackupList = list;
}

void ImmuRestoreWidget::setData(const QList<BackupInfo> &list)
{
    m_shownList = list;
}

void ImmuRestoreWidget::selectSystemBackupTab()
{
    setData(m_systemBackupList);
}

void ImmuRestoreWidget::initUI()
{
    m_title = new VLabel(tr("Backup files"));
    m_title->setAccessibleName(QStringLiteral("BackupFileMgrDlg_BackupFiles"));
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T3);
    QFont font = m_title->font();
    font.setWeight(QFont::Bold);
    m_title->setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->addWidget(m_title, 0, Qt::AlignLeft);
    layout->addStretch();
}
