#pragma once

#include "backupinfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

/**
 * The backup lists of the daemon's replies (ListSystemBackup,
 * ListUserDataBackup ...): a JSON object whose "backup" array holds one
 * object per backup, each read by readBackupInfoJson. A text that is not
 * such an object gives no records, an element that is not an object a
 * record of defaults.
 *
 * Lists run to thousands of records, so they are read by a quick reader
 * first and by the full JSON parser only when the quick reader meets
 * something outside the JSON it reads; both give the same records.
 */
namespace BackupListJson {

/// The records of a reply, read as Utils::stringToJsonObject reads text.
QList<BackupInfo> read(const QString &reply);

/// The records through the quick reader alone; nothing when it leaves the
/// text to the full parser.
std::optional<QList<BackupInfo>> scan(QByteArrayView json);

/// The records through the full JSON parser alone.
QList<BackupInfo> parse(const QByteArray &json);

} // namespace BackupListJson
