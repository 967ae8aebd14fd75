#pragma once

/**
 * The integer that names an operation in the daemon's requests, reports and
 * records. Besides the values named here the daemon sends numbers of its
 * own, so the type holds any int.
 */
enum OperateType : int {
    SystemBackupType = 0,
    SystemRestoreType = 1,
    DataBackupType = 2,
    DataRestoreType = 3,
    DeleteBackupType = 4,
    FullSystemSpaceCheckType = 5,
    IncSystemSpaceCheckType = 6,
    GhostSpaceCheckType = 7,
    DataSizeCheckType = 8,
    ZemFileCheckType = 9,
    SystemCloneType = 10,
    BackupFileParseType = 11,
    OStreeFactoryRestoreType = 13,
    V20FullBackupType = 14,
    V20SystemBackupType = 15,
    V20RestoreType = 16,
    V20RestoreErrorType = 17,
    V20InitRestoreType = 18,
    V20CancelBackupType = 19,
    V20CancelRestoreType = 20,
    V20CancelInitRestoreType = 21,
    V20RemoveType = 22,
    ImmuSystemBackupType = 23,
    ImmuSystemRestoreType = 24,
};
