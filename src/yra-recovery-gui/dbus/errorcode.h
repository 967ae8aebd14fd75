#pragma once

/**
 * The integer result of daemon calls and start-up checks: 0 is success.
 * Besides the values named here the daemon answers codes of its own, so
 * the type holds any int.
 */
enum ErrorCode : int {
    NoError = 0,
    UnsupportedFileSystem = 1,
    InsufficientDiskSpace = 2,
    DbusConnectionFailed = 6, ///< no daemon proxy
    PartitionMountedOnTmp = 9,
    DbusError = 13, ///< a daemon call failed
    NoInitialBackup = 15,
    AtomicUpgradeRunning = 16,
    ReadOnlyDestination = 17,
};
