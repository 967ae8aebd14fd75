#pragma once

#include "backupfiletable.h"
#include "vmainwindow.h"

#include <QList>

namespace Vekta {
namespace Widget {
class VComboBox;
}
}

/**
 * The classic window's "Backup files" window: the backups of one kind at a
 * time (system backups, data backups or system clones), newest on top, each
 * with a delete button.
 *
 * The dialog decides nothing about a deletion: a row's DeleteWidget obtains
 * the authorisation and asks for it, the dialog relays the request as
 * notifyDeleteBackupInfo, and its owner reports the outcome back through
 * removeBackupInfo (done), setDeleteWidgetStatus (failed: the row's button
 * comes back) and showErrorDialog.
 */
class BackupFileManagerDialog : public Vekta::Widget::VMainWindow, public BackupFileTable
{
    Q_OBJECT

public:
    explicit BackupFileManagerDialog(QWidget *parent = nullptr);
    ~BackupFileManagerDialog() override;

    void setSystemBackupInfoList(const QList<BackupInfo> &list);
    void setDataBackupInfoList(const QList<BackupInfo> &list);
    void setGhostBackupInfoList(const QList<BackupInfo> &list);

    /// Refills the table for the chosen kind, then sizes and shows the window.
    void showDialog();
    /// Takes a deleted backup out of the table and out of the list that holds it.
    void removeBackupInfo(const QString &operateID);
    /// Sets the delete button and spinner of the rows of @p operateId and ends
    /// the running deletion.
    void setDeleteWidgetStatus(bool deleteVisible, bool spinnerVisible, const QString &operateId);
    void showErrorDialog(const QString &message);

Q_SIGNALS:
    void notifyDeleteBackupInfo(BackupInfo backupInfo);

public Q_SLOTS:
    void onBackupTypeComboxIndexChanged(int index);
    void onThemeChange();

private:
    void initUI();
    void initTableView();
    void updateTableView(QList<BackupInfo> &list);
    QWidget *createActionWidget(const BackupInfo &info) override;

    Vekta::Widget::VComboBox *m_backupTypeCombox = nullptr;
    QList<BackupInfo> m_systemBackupInfoList;
    QList<BackupInfo> m_dataBackupInfoList;
    QList<BackupInfo> m_ghostBackupInfoList;
    bool m_isCommunityEdition = false;
};
