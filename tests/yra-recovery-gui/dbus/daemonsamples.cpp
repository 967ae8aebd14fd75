/*
 * Builds one sample of each daemon request and record type from fixed values, so a test can send a
 * sample and compare every member at the receiving end against a second call of the same function.
 * sampleBackup() is also the record that the restore template in the header embeds, so a change to
 * it changes the restore samples too.
 */
#include "daemonsamples.h"

BackupInfo sampleBackup()
{
    BackupInfo info;
    // Each sample has its own operateID text, so a request delivered as the wrong type or swapped
    // with another shows in its ID.
    info.operateID = QStringLiteral("{backup-id}");
    info.username = QStringLiteral("demo");
    info.startTime = 1700000000;
    info.remark = QStringLiteral("note");
    info.operateType = 23;
    info.recoveryType = 5;
    info.backupPath = QStringLiteral("/snapshots/1");
    info.size = 4096;
    info.rootUUID = QStringLiteral("root-uuid");
    info.backupDevUUID = QStringLiteral("dev-uuid");
    info.backupDevice = QStringLiteral("/dev/sda3");
    info.backupDeviceRemovable = true;
    info.status = 1;
    // SubmissionTime differs from startTime, so the two time members swapped in transit would fail
    // a comparison.
    info.SubmissionTime = 1690000000;
    info.SystemVersion = QStringLiteral("25.1060");
    info.SubmissionVersion = QStringLiteral("25.1050");
    info.SubmissionType = 2;
    info.backupVersion = QStringLiteral("3");
    info.versionDisplay = QStringLiteral("V25");
    info.snapshotName = QStringLiteral("never sent");
    info.systemEnvType = 7;
    return info;
}

V20BackupReq sampleV20Backup()
{
    V20BackupReq request;
    request.operateID = QStringLiteral("{v20-id}");
    request.userName = QStringLiteral("demo");
    request.operateType = 14;
    request.backupPath = QStringLiteral("/recovery/backup");
    request.language = QStringLiteral("de_DE");
    request.actionType = 1;
    return request;
}

V20RestoreReq sampleV20Restore()
{
    V20RestoreReq request;
    request.operateID = QStringLiteral("{v20-restore-id}");
    request.userName = QStringLiteral("demo");
    request.operateType = 18;
    request.backupDir = QStringLiteral("/recovery/backup/1");
    request.language = QStringLiteral("de_DE");
    request.formatData = true;
    request.actionType = 4;
    return request;
}

SystemBackupRequest sampleSystemBackup()
{
    SystemBackupRequest request;
    request.operateID = QStringLiteral("{system-id}");
    request.userName = QStringLiteral("demo");
    request.snapshotName = QStringLiteral("25.1060");
    request.rootUUID = QStringLiteral("root-uuid");
    request.destUUID = QStringLiteral("dest-uuid");
    request.remark = QStringLiteral("note");
    return request;
}

UserDataBackupRequest sampleDataBackup()
{
    UserDataBackupRequest request;
    request.username = QStringLiteral("demo");
    request.rootUUID = QStringLiteral("root-uuid");
    request.destUUID = QStringLiteral("dest-uuid");
    request.remark = QStringLiteral("note");
    request.operateID = QStringLiteral("{data-id}");
    request.excludePaths = QStringList{QStringLiteral("/home/demo/.cache")};
    request.backupPaths = QStringList{QStringLiteral("/home/demo/Documents"),
                                      QStringLiteral("/home/demo/Pictures")};
    // totalSizeBytes is a string here, unlike the numeric totalSize of the clone request.
    request.totalSizeBytes = QStringLiteral("123456");
    return request;
}

SystemCloneRequest sampleClone()
{
    SystemCloneRequest request;
    request.username = QStringLiteral("demo");
    request.operateID = QStringLiteral("{clone-id}");
    request.destPath = QStringLiteral("/media/demo/usb/images");
    request.destUUID = QStringLiteral("usb-uuid");
    request.relativePath = QStringLiteral("/images");
    request.operateType = 10;
    // 9663676416 exceeds 2^32 (4294967296), so a member or marshalling that kept only 32 bits
    // would change it.
    request.totalSize = 9663676416;
    return request;
}
