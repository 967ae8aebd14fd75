#pragma once

#include "cpuinfo.h"

#include <QJsonObject>
#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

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

/// A byte count as a short text in powers of 1024 with one decimal:
/// "512 Byte", "1.5 KB", "20.0 MB", "1.0 GB". There is no unit above GB.
QString formatBytes(quint64 bytes);

/// The byte count of a size text in the units of formatBytes ("GB", "MB",
/// "KB", "Byte", case-sensitive). Anything else, a malformed number or a
/// count that does not fit in 64 bits gives 0.
quint64 parseSizeText(const QString &text);

/// The object as indented JSON text (keys sorted, a line break at the end).
QString jsonObjectToString(const QJsonObject &object);

/// The bytes a JSON parser reads of @p text: its local 8-bit form up to its
/// first NUL character.
QByteArray jsonTextBytes(const QString &text);

/// The JSON object held by @p text (read up to its first NUL character).
/// Empty input, a syntax error or a document that is not an object all give
/// an empty object; nothing is reported.
QJsonObject stringToJsonObject(const QString &text);

/// Seconds an operation started at @p startTime still needs at its current
/// @p progress (percent), assuming a steady rate. 1 before any progress,
/// 0 when it cannot be estimated.
quint64 getRemainSeconds(const int &progress, const QTime &startTime);

// --- User, edition and system-version queries (utils_user.cpp) --------------

/// The host system is the community edition.
bool isCommunityEdition();
/// The system locale, as it was at the first call, is "ug_CN".
bool isUyghurLocale();
bool isUserExist(const QString &userName);
/// The login name of the account of the process's real user id ("root" for
/// root); empty when the user database has no such account.
QString getCurrentUserName();
/// Whether the user is a member of the group "sudo" or "root".
bool isAdminUserBySysCall(const QString &userName);
bool isAdminUser(const QString &userName);

/// Whether process @p pid may perform the polkit action @p actionId. polkit
/// may first have the desktop's agent ask for a password; the calling thread
/// waits for as long as that takes. Only polkit's plain yes counts: a
/// refusal, a dismissed dialog and a failed call are all false.
bool isProcessAuthorized(const QString &actionId, qint64 pid);
/// The administrator action for the program's own process.
bool checkAdminAuthentication();
/// The ordinary-user action for the program's own process.
bool checkCommonUserAuthentication();

/// The host system's short version text, e.g. "YRA-V20-1070-105".
QString getOSVersion();
QString getOSDisplayName(bool english);
/// The English name of the host system's edition; empty when unknown.
QString getEditionName();

// --- System command queries (utils_system.cpp) ------------------------------

/// Whether the system runs in immutable mode, as "corvel-immutable-ctl -s"
/// reports it. Runs the tool at every call; a failed run answers false.
bool isImmutableSystem();

/// Whether the boot kit "corvel-boot-kit" is installed (found by which).
bool isCorvelBootKitExist();

/// Whether the machine boots by UEFI (or is a machine whose "uname -m"
/// names the SW architecture).
bool isEFIMode();

/// Whether the boot menu holds the A/B recovery entry with its kernel and
/// initrd lines.
bool hasABRecoveryEntry();

/// Reboots through systemctl: "-f" when @p force, else "-i" when
/// @p ignoreInhibitors. Whether systemctl succeeded.
bool reboot(bool ignoreInhibitors, bool force);

/// Fills @p info from lscpu; false (info untouched) when lscpu fails.
bool getCpuInfo(CpuInfo &info);

/// The processor count of lscpu: 1 when lscpu fails, -1 when it prints no
/// "CPU(s):" line.
int getCpuCount();

/// The command name of process @p pid, appended to @p name and trimmed.
bool getProcessName(int pid, QString &name);

/// The product name and OEM hardware type from dmidecode, and the platform
/// name: the vendor's name for a known hardware type (then @p isVendorModel
/// is true), else the product name.
bool getPlatformInfo(QString &hardwareType, QString &sysProductName, QString &platform,
                     bool &isVendorModel);

/// The package architecture ("amd64", "arm64" ...); empty when dpkg fails.
QString getDpkgArchitecture();

/// The file name of a system clone image, e.g.
/// "yra_20_Professional_1070_amd64_efi_20240101.yimg": product, major
/// version, edition, minor version, build version and architecture (each
/// when known), the vendor platform on arm64 machines, the boot mode and
/// @p suffix. The version, edition, architecture and boot-mode parts are
/// read once per process.
QString makeYimgFileName(const QString &suffix);

// --- Hardware and display queries (utils_hardware.cpp) ----------------------

/// Adds the properties of lshw's display nodes to @p info["display"]
/// (property name to value; a later node's value wins). Whether lshw ran.
bool getLshwInfo(QMap<QString, QMap<QString, QString>> &info);

/// The graphics adapter's product name from lshw; false when there is none.
bool getDisplayProduct(QString &product);

/// The image at @p path read at the logical @p size times the application's
/// device pixel ratio; a file that no image reader takes is loaded as it is.
/// A null pixmap when nothing can be read.
QPixmap loadScaledPixmap(const QString &path, const QSize &size);

/// As loadScaledPixmap(), always marked with the application's device pixel
/// ratio, so that it covers @p size logical pixels on any screen.
QPixmap hidpiPixmap(const QString &path, const QSize &size);

// --- Settings file (utils_settings.cpp) -------------------------------------
// The settings file is SysRoot::path(CONFIG_FILE_PATH). Readers that take a
// path read it as given. Nothing is reported: a missing file or key gives the
// stated default.

/// The backup device UUIDs of the settings file: the history list, then the
/// current device (even when empty), without duplicates. Empty without
/// reading anything when @p name does not end in ".ini".
QStringList getBackupDeviceUuidList(const QString &name);

/// [ghost] ghost_policy of the INI file @p path; -1 when absent or no integer.
int getGhostPolicy(const QString &path);

/// Whether the settings file limits the machine to the system clone (5).
bool checkGhostPolicy();

/// The page layout of classic start page @p module (1 backup, 2 restore,
/// 3 advanced): one of its two allowed ids, the first when the file gives
/// none of them; -1 for any other module.
int getUiLayout(int module);

/// [Version] MajorVersion of the INI file @p path; 0 when absent or no number.
int getOSMajorVersion(const QString &path);

// --- Disk, partition and image queries (utils_disk.cpp) ---------------------

/// The device and file-system type of the mount that holds @p dir, from
/// "df -T". @p fsType is cleared first and stays empty when df fails or the
/// mount's source is not a /dev/ path (tmpfs, overlay); @p devicePath is
/// changed only when such a line is found. False only when df fails.
bool getFsTypeAndDevicePathByDir(const QString &dir, QString &fsType, QString &devicePath);

// --- Paths (utils_path.cpp) --------------------------------------------------

/// Whether @p path is @p directory itself or lies below it, judged on whole
/// path components after both are cleaned ("." and ".." resolved, repeated
/// and trailing slashes dropped); symbolic links are not followed. Both must
/// be absolute. So with the directory "/home/al", "/home/al/Documents" is
/// inside and "/home/alice" and "/home/al/../bob" are not. The backup daemon
/// runs as root: this is what keeps another user's files out of a user's
/// backup request.
bool isPathInside(const QString &path, const QString &directory);

} // namespace Utils
