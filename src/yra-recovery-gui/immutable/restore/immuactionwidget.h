#pragma once

#include "backuprowactionwidget.h"

/**
 * The "Action" cell of a row of the restore table: the Restore and Delete
 * buttons of one backup and, while it is being deleted, a spinner.
 *
 * A press asks polkit for the action the kind of backup needs, then
 * confirms (system restore) or checks the free space of /home (data
 * restore), and emits the row's record; the restore page relays it to the
 * module. Its deletion is the one of every backup table's row. One flag for
 * the whole process keeps every row inert while a deletion runs; the page
 * clears it when the deletion has ended.
 */
class ImmuActionWidget : public BackupRowActionWidget
{
    Q_OBJECT

public:
    /// Set while a row's deletion runs: no row restores or deletes then.
    static bool s_deleteRunning;

    /// Whether a data backup of @p size bytes (0: size unknown) may be
    /// restored into a volume with @p available bytes free (negative: the
    /// volume could not be read).
    static bool hasRoomForDataRestore(quint64 size, qint64 available);

    explicit ImmuActionWidget(QWidget *parent = nullptr);
    ~ImmuActionWidget() override;

    int getOperateType() const;
    void setRestoreBtnVisible(bool visible);

Q_SIGNALS:
    void immuSystemRestoreClicked(BackupInfo backupInfo);
    void immuDataRestoreClicked(BackupInfo backupInfo);

public Q_SLOTS:
    void onRestore();
    void doAdminAuthorityTask(bool result, int type) override;
    void doCommonAuthorityTask(bool result, int type) override;

private:
    void confirmSystemRestore();
    void checkSpaceForDataRestore();

    QPushButton *m_restoreButton = nullptr;
};
