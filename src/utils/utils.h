#pragma once

#include "cpuinfo.h"

#include <QJsonArray>
#include <QJsonDocument>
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

/// The processor count of lscpu; 1 when it cannot be read (lscpu fails,
/// prints no "CPU(s):" line or no count above 0 there).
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

// --- Size calculations and JSON file readers (utils_size.cpp) --------------

/// The size of @p dir in bytes as "du -sk" measures it, without what the
/// "--exclude" patterns @p excludePatterns name (handed to du unchanged).
/// du's error output is appended to @p error. False, with @p totalSizeBytes
/// 0, when du fails (even when it printed a total for the part it could
/// read) or prints no size. @p flag changes nothing.
bool calculateDirSize(const QString &dir, const QStringList &excludePatterns, quint64 &totalSizeBytes,
                      QString &error, bool flag);

/// The total size in bytes of the recorded system backups of the backup
/// record file that lie outside /media/ and exist, measured by one
/// "sudo du -sb" run. True with 0 when there are none; false, with
/// @p totalBytes 0 and du's error output in @p error, when the run fails.
bool getAllSystemBackupSize(quint64 &totalBytes, QString &error);
/// As above, 0 when the measurement failed: a space check that subtracts
/// the backups then asks for more room, never for too little.
quint64 getAllSystemBackupSize();

/// The share of @p totalBytes that @p usedBytes fill, in whole percent,
/// truncated, for a usage bar: 0 when @p totalBytes is 0, 100 when the used
/// size reaches or passes the total, else 0 to 99 (a nearly full disk of
/// any size stays below 100). Never overflows.
int usagePercent(quint64 usedBytes, quint64 totalBytes);

/// The top-level object of the JSON file at @p path; an empty object when
/// it cannot be read, is no JSON or holds no object.
QJsonObject readJsonObjectFile(const QString &path);
/// Parses the JSON file at @p path into @p document. False when the file
/// cannot be opened (@p document untouched) or is no JSON (@p document
/// null).
bool readJsonDocumentFile(const QString &path, QJsonDocument &document);

// --- Partition format commands and architecture codes (utils_format.cpp) ----

/// The program and arguments that give @p device a new file system of
/// type @p fsType ("ext4", "fat32", "linux-swap" ...; a type without a
/// command of its own gets "mkfs -t <type>"), labelled @p label unless it
/// is empty. The label and the device are one argument each whatever they
/// hold. ext4 leaves out the 64-bit feature on machines whose "uname -m"
/// names the SW or Loongson architecture. False only when @p fsType is
/// empty; @p error is not written.
bool getFormatPartitionCmd(const QString &label, const QString &fsType, const QString &device,
                           QString &program, QStringList &arguments, QString &error);

/// A small code for a processor architecture name: 0 x86_64, 1 i386,
/// 2 i686, 3 amd64, 4 x86, 5 sw_64, 6 mips64, 7 loongarch64, 8 aarch64,
/// 9 anything else.
int getArchitectureType(const QString &architecture);

// --- Account and atomic-upgrade queries (utils_accounts.cpp) ----------------

/// Whether the atomic-upgrade service holds the initial submission (a
/// subject whose "SubmissionType" is the integer 2). Always false in
/// immutable mode, where the bus is not asked.
bool isOStree();

/// Whether the accounts service at (@p service, @p path, @p interface)
/// knows @p userName as an administrator: its user object (on
/// @p userInterface) lists the group "sudo" or has the "AccountType" 1.
/// Any failure answers false.
bool isAdminUserByAccounts(const QString &userName, const QString &service, const QString &path,
                           const QString &interface, const QString &userInterface);

// --- Disk, partition and image queries (utils_disk.cpp) ---------------------

/// Runs lsblk with @p args (the caller passes the JSON option) and hands
/// back the "blockdevices" array. lsblk's placeholders become 0: a null
/// value, and a value that is exactly "0B", "none" or "null" in any field
/// but the names, labels, paths and mount points, which stay as they are.
/// False with @p err set when lsblk fails (its error output appended) or
/// prints no JSON.
bool getLsblkJsonReturn(const QStringList &args, QJsonArray &blockDevices, QString &err);

/// Keeps the whole disks ("type" "disk") of at least 2 MiB at the top level
/// of @p blockDevices, children untouched; returns how many are left.
int filterDiskArray(QJsonArray &blockDevices);

/// lsblk's full record (byte sizes, full paths) of the device that df
/// names for @p dir, in @p info.
bool getDestPartInfoByDir(const QString &dir, QJsonObject &info, QString &err);

/// The device and file-system type of the mount that holds @p dir, from
/// "df -T". @p fsType is cleared first and stays empty when df fails or the
/// mount's source is not a /dev/ path (tmpfs, overlay); @p devicePath is
/// changed only when such a line is found. False only when df fails.
bool getFsTypeAndDevicePathByDir(const QString &dir, QString &fsType, QString &devicePath);

/// The size in bytes that "lsblk --bytes" lists for the device @p path;
/// 0 (and true) when lsblk does not list it. False when lsblk fails.
bool getSwapPartitionSize(const QString &path, qint64 &size);

/// Whether lsblk marks the device @p devicePath as hot-pluggable.
bool isDeviceRemoveable(const QString &devicePath);

/// Whether the fstab mounts a logical volume by UUID; @p isCrypt then says
/// whether the machine has an encrypted container.
bool isRootOnLvmOrCrypt(bool &isCrypt);

/// The clone tool's JSON description of the zem image @p zemFilePath
/// ("corvel-clone -i"), in @p info.
bool getZemFileTotalSize(const QString &zemFilePath, QJsonObject &info, QString &err);

// --- Paths (utils_path.cpp) --------------------------------------------------

/// Whether @p path is @p directory itself or lies below it, judged on whole
/// path components after both are cleaned ("." and ".." resolved, repeated
/// and trailing slashes dropped); symbolic links are not followed. Both must
/// be absolute. So with the directory "/home/al", "/home/al/Documents" is
/// inside and "/home/alice" and "/home/al/../bob" are not. The backup daemon
/// runs as root: this is what keeps another user's files out of a user's
/// backup request.
bool isPathInside(const QString &path, const QString &directory);

/// Where the users of an immutable system see a removable medium mounted at
/// @p mountPoint: that system mounts media below /var/media/ or /run/media/
/// and shows them below /media/. Any other path, and every path on a system
/// that is not immutable, stays as mounted. Whether the system is immutable
/// is asked once per process, at the first call.
QString userVisibleMediaPath(const QString &mountPoint);
/// As userVisibleMediaPath(), and the real root, which an immutable system
/// mounts at /sysroot, shown as "/".
QString userVisibleMountPoint(const QString &mountPoint);

} // namespace Utils
