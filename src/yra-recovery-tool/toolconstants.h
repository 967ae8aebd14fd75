#pragma once

#include <QString>

// The command-line tool's fixed names. It keeps its own copy of the settings
// vocabulary: it shares no code with the graphical program at run time.

static const QString TOOL_VERSION = QStringLiteral("7.0.21.1");

static const QString TRANSLATIONS_DIR = QStringLiteral("/usr/share/yra-recovery/translations/tool");
// %1 the catalogue folder, %2 the locale name (such as en_US).
static const QString TRANSLATION_FILE_PATTERN = QStringLiteral("%1/yra-recovery-tool_%2.qm");

// Relative: each action puts its own root in front of it.
static const QString SETTINGS_FILE_PATH = QStringLiteral("etc/yra-recovery/yra-recovery.ini");
// Appended to the mount point of a backup device.
static const QString SNAPSHOTS_DIR = QStringLiteral("/backup/system/snapshots/");

static const QString BACKUP_GROUP = QStringLiteral("backup");
static const QString DEVICE_UUID_KEY = QStringLiteral("device_uuid");
static const QString HISTORY_DEVICE_UUID_KEY = QStringLiteral("history_device_uuid");

static const QString RESTORE_GROUP = QStringLiteral("restore");
static const QString ROLLBACK_STATUS_KEY = QStringLiteral("rollback_status");
static const QString ROLLBACK_VERSION_KEY = QStringLiteral("rollback_version");
static const QString ROLLBACK_BEFORE_VERSION_KEY = QStringLiteral("rollback_before_version");

static const QString NOTIFY_SERVICE = QStringLiteral("org.freedesktop.Notifications");
static const QString NOTIFY_PATH = QStringLiteral("/org/freedesktop/Notifications");
static const QString NOTIFY_INTERFACE = QStringLiteral("org.freedesktop.Notifications");
static const QString NOTIFY_METHOD = QStringLiteral("Notify");

static const QString DAEMON_SERVICE = QStringLiteral("com.corvel.yrarecovery");
static const QString DAEMON_PATH = QStringLiteral("/com/corvel/yrarecovery");
static const QString DAEMON_INTERFACE = QStringLiteral("com.corvel.daemon.yrarecovery");
static const QString CLEAR_ROLLBACK_METHOD = QStringLiteral("ClearRollbackAutoNotify");
