#pragma once

#include "dialoghand.h"
#include "systembackupscene.h"

#include <QJsonArray>
#include <QObject>

namespace DataScene {

/// The ordinary-user action granted as well as the administrator's.
bool grantDataActions(SystemBackupScene &scene);

/// The daemon's removable partitions: one disk "/dev/sdb" holding these
/// partitions (name, file system, uuid, data backup allowed).
QJsonObject removablePartitions(const QJsonArray &partitions);
QJsonObject partition(const QString &name, const QString &fsType, const QString &uuid, bool dataBackup);

/// The arguments of the last call of @p member the daemon recorded; empty
/// when there was none.
QJsonArray lastArgs(SystemBackupScene &scene, const QString &member);

QString json(const QJsonObject &object);

} // namespace DataScene
