#pragma once

#include <QMetaType>

/**
 * The daemon's retCode of a failed V20 backup or restore, as the V20 pages
 * take it to choose their message. The daemon may send other numbers; a
 * page hides its message for those.
 */
enum ErrorType : int {
    V20NoError = 0,
    V20InsufficientSpace = 1,
    V20FsNotSupported = 2,
    V20InvalidPath = 3,
    V20DestinationInSourceDisk = 4,
    V20InvalidBackupFile = 5,
    V20ReadOnlyDevice = 6,
    V20UnusableDirectory = 7,
};
Q_DECLARE_METATYPE(ErrorType)
