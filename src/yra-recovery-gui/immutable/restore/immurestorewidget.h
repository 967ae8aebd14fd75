#pragma once

#include "backupfiletable.h"

#include <QList>
#include <QMap>
#include <QWidget>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace Vekta {
namespace Widget {
class VButtonBox;
class VButtonBoxButton;
class VLabel;
}
}

/**
 * The restore module's page when at least one backup is listed: three
 * tabs (system backups, data backups, clone images) over one table with a
 * row per backup, newest on top, each row with its Restore and Delete
 * buttons (ImmuActionWidget).
 *
 * The page keeps the three lists the module loads, relays the rows'
 * requests to the module, and drops or resets rows as the module reports
 * how a deletion ended. Rows are found by the backup's identifier, which
 * the hidden last column holds.
 */
class ImmuRestoreWidget : public QWidget, public BackupFileTable
{
    Q_OBJECT

public:
    explicit ImmuRestoreWidget(QWidget *parent = nullptr);
    ~ImmuRestoreWidget() override;

    void setSystemBackupInfoList(const QList<BackupInfo> &list);
    void setDataBackupInfoList(const QList<BackupInfo> &list);
    void setGhostBackupInfoList(const QList<BackupInfo> &list);
    /// Rebuilds the table from @p list, which it sorts oldest first in place.
    void setData(QList<BackupInfo> &list);
    /// Checks the System Backup tab; the table keeps its rows.
    void selectSystemBackupTab();
    /// Puts the rows of backup @p operateId back to buttons or spinner and
    /// ends the running deletion.
    void setDeleteWidgetStatus(bool deleteVisible, bool spinnerVisible, const QString &operateId);
    /// Takes a deleted backup out of the table and of the list that holds it.
    void removeBackupInfo(const QString &operateID);
    void showErrorDialog(const QString &message);

    QList<BackupInfo> systemBackupInfoList() const { return m_systemBackupList; }
    QList<BackupInfo> dataBackupInfoList() const { return m_dataBackupList; }
    QList<BackupInfo> ghostBackupInfoList() const { return m_ghostBackupList; }
    /// The records of the last rebuild, oldest first.
    QList<BackupInfo> shownBackupInfoList() const { return m_shownList; }

Q_SIGNALS:
    void cancel();
    void start(BackupInfo &backupInfo);
    void notifyImmuSystemRestoreClicked(BackupInfo backupInfo);
    void notifyImmuDataRestoreClicked(BackupInfo backupInfo);
    void notifyDeleteBackupInfo(BackupInfo backupInfo);
    void notifyShowBackupPage();

public Q_SLOTS:
    void showBackupPage();
    void onBackupFileBtnChange(QAbstractButton *button);

private:
    void initUI();
    void initTableView();
    void initLayout();
    QWidget *createActionWidget(const BackupInfo &info) override;

    Vekta::Widget::VLabel *m_title = nullptr;
    QPushButton *m_newBackupButton = nullptr;
    Vekta::Widget::VButtonBox *m_tabBox = nullptr;
    Vekta::Widget::VButtonBoxButton *m_systemBackupButton = nullptr;
    Vekta::Widget::VButtonBoxButton *m_dataBackupButton = nullptr;
    Vekta::Widget::VButtonBoxButton *m_systemCloneButton = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QList<BackupInfo> m_systemBackupList;
    QList<BackupInfo> m_dataBackupList;
    QList<BackupInfo> m_ghostBackupList;
    QMap<QString, BackupInfo> m_backupInfoMap;
    QList<BackupInfo> m_shownList;
};
