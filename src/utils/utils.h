#pragma once

#include <QString>

// Free functions of the utility layer. Operations that can fail return a
// bool and hand results and the error text back through reference
// parameters, logging the failure with the function's name; queries return
// their value directly. External programs run through Process, fixed system
// paths through SysRoot::path().
//
// The declarations are grouped by topic; each group's definitions live in a
// source file of its own (named in the group's comment).
namespace Utils {

// --- JSON and formatting helpers (utils_json.cpp) ---------------------------

// --- User, edition and system-version queries (utils_user.cpp) --------------

// --- System command queries (utils_system.cpp) ------------------------------

// --- Hardware and display queries (utils_hardware.cpp) ----------------------

// --- Settings file (utils_settings.cpp) -------------------------------------

// --- Disk, partition and image queries (utils_disk.cpp) ---------------------

/// The device and file-system type of the mount that holds @p dir, from
/// "df -T". @p fsType is cleared first and stays empty when df fails or the
/// mount's source is not a /dev/ path (tmpfs, overlay); @p devicePath is
/// changed only when such a line is found. False only when df fails.
bool getFsTypeAndDevicePathByDir(const QString &dir, QString &fsType, QString &devicePath);

} // namespace Utils
