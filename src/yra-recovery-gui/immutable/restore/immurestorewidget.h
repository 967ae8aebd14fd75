#pragma once

#include "backupinfo.h"

#include <QList>
#include <QWidget>

namespace Vekta {
namespace Widget {
class VLabel;
}
}

/**
 * The restore module's page when at least one backup is listed. It keeps
 * the three backup lists that the module loads from the daemon (system
 * backups, data backups, clone images) and shows one of them.
 */
class ImmuRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImmuRestoreWidget(QWidget *parent = nullptr);

    void setSystemBackupInfoList(const QList<BackupInfo> &list);
    void setDataBackupInfoList(const QList<BackupInfo> &list);
    void setGhostBackupInfoList(const QList<BackupInfo> &list);
    /// The records the table shows.
    void setData(const QList<BackupInfo> &list);
    /// Shows the system backups.
    void selectSystemBackupTab();

    QList<BackupInfo> systemBackupInfoList() const { return m_systemBackupList; }
    QList<BackupInfo> dataBackupInfoList() const { return m_dataBackupList; }
    QList<BackupInfo> ghostBackupInfoList() const { return m_ghostBackupList; }
    QList<BackupInfo> shownBackupInfoList() const { return m_shownList; }

Q_SIGNALS:
    void notifyShowBackupPage();

private:
    void initUI();

    Vekta::Widget::VLabel *m_title = nullptr;
    QList<BackupInfo> m_systemBackupList;
    QList<BackupInfo> m_dataBackupList;
    QList<BackupInfo> m_ghostBackupList;
    QList<BackupInfo> m_shownList;
};
