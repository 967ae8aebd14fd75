#pragma once

#include <QString>

// Fixed names shared by the graphical program: the classic module names, the
// settings file (relative to "/") and its groups and keys. Several keys are
// read only by the command-line tool, under texts of its own; they are kept
// here so the settings file's whole vocabulary lives in one place.

static const QString BACKUP_MODULE_NAME = QStringLiteral("BackupModule");
static const QString RESTORE_MODULE_NAME = QStringLiteral("RestoreModule");
static const QString ADVANCED_MODULE_NAME = QStringLiteral("AdvancedModule");
static const QString CONFIG_FILE_PATH = QStringLiteral("etc/yra-recovery/yra-recovery.ini");
static const QString BACKUP_GROUP = QStringLiteral("backup");
static const QString RESTORE_GROUP = QStringLiteral("restore");
static const QString GHOST_GROUP = QStringLiteral("ghost");
static const QString GHOST_POLICY_KEY = QStringLiteral("ghost_policy");
static const QString DEVICE_UUID_KEY = QStringLiteral("device_uuid");
static const QString HISTORY_DEVICE_UUID_KEY = QStringLiteral("history_device_uuid");
static const QString TYPE_KEY = QStringLiteral("type");
static const QString USER_DATA_TYPE_KEY = QStringLiteral("user_data_type");
static const QString AUTO_RESTORE_KEY = QStringLiteral("auto_restore");
static const QString DO_RESTORE_KEY = QStringLiteral("do_restore");
static const QString RECOVERY_TYPE_KEY = QStringLiteral("recovery_type");
static const QString BACKUP_DEVICE_UUID_KEY = QStringLiteral("backup_device_uuid");
static const QString BACKUP_POINT_KEY = QStringLiteral("backup_point");
static const QString ROLLBACK_STATUS_KEY = QStringLiteral("rollback_status");
static const QString ROLLBACK_VERSION_KEY = QStringLiteral("rollback_version");
static const QString ROLLBACK_BEFORE_VERSION_KEY = QStringLiteral("rollback_before_version");
static const QString V20_RESTORE_PATH_KEY = QStringLiteral("v20_restore_path");
static const QString V20_RESTORE_LIST_KEY = QStringLiteral("v20_restore_list");
static const QString V20_RESTORE_TAR_KEY = QStringLiteral("v20_restore_tar");
static const QString LAYOUT_GROUP = QStringLiteral("layout");
static const QString UI_LAYOUT_BACKUP_KEY = QStringLiteral("ui_layout_backup");
static const QString UI_LAYOUT_RESTORE_KEY = QStringLiteral("ui_layout_restore");
static const QString UI_LAYOUT_ADVANCE_KEY = QStringLiteral("ui_layout_advance");
static const QString VALUE_000001 = QStringLiteral("000001");

// Size units of the code that converts sizes.
static constexpr double MIB_BYTES = 1048576.0;
static constexpr double GIB_BYTES = 1073741824.0;
