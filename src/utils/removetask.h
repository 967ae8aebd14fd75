#pragma once

#include "asynctask.h"
#include "backupinfo.h"
#include "errorcode.h"

/**
 * Deletes a backup from its device with "rm -rf" on the task's thread,
 * retrying rm once when it fails, and answers with success() or error().
 *
 * A system backup (recoveryType 0) lies in the parent of its backupPath
 * below the mount point of its device; a system clone image (operateType
 * 10) is the directory its backupPath names, below the mount point of its
 * device when that is removable. Before rm runs, the directory is made
 * absolute and canonical (symbolic links followed) and must lie strictly
 * below that mount point (for a clone image on a fixed device, below "/"):
 * an empty, relative or ".." path, the mount point itself, anything above it
 * and a link that leads out are refused with error() and an "errMsg", and
 * nothing is removed. A removable device that is not mounted is refused too.
 *
 * remove() returns NoMountPoint or EmptyDeviceUuid when nothing was started
 * and no signal follows; otherwise 0, and success() or error() follows (at
 * once, on the caller's thread, when there is nothing to run), except for a
 * record that is neither a system backup nor a clone image, for which
 * nothing happens at all.
 */
class RemoveTask : public AsyncTask
{
    Q_OBJECT

public:
    static constexpr ErrorCode NoMountPoint = ErrorCode(7);
    static constexpr ErrorCode EmptyDeviceUuid = ErrorCode(12);

    RemoveTask();
    ~RemoveTask() override;

    bool buildArgumentsForBackup() override;
    bool buildArgumentsForRestore(const QString &directory) override;

    ErrorCode remove(const BackupInfo &info);
    ErrorCode removeCloneBackup(const BackupInfo &info);

protected:
    void doResult() override;

private:
    /// Runs rm on @p directory once it has passed the guard; otherwise
    /// answers at once.
    void removeBelow(const QString &directory, const QString &mountPoint, bool goneIsSuccess);
    void refuse(const QString &reason);

    BackupInfo m_backupInfo;
};
