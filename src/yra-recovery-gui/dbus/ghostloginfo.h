#pragma once

#include "backupinfo.h"

#include <QJsonObject>
#include <QString>

/// One entry of the clone-image log, as the "logs" array of the daemon's
/// QueryYImgBackup reply holds it.
struct GhostLogInfo
{
    quint64 time = 0; ///< milliseconds since the epoch
    int operateType = 0;
    QString operateID;
    QString userName;
    int status = 0;
    QString deviceUUID;
    QString path;
    QString reserve;
    bool isRemoveable = false;
};

/// Sets every member from its key of the same name: "time" from decimal
/// text, ints 0 and flags false when missing or mistyped, texts empty.
void readGhostLogJson(GhostLogInfo &info, const QJsonObject &object);

/// The clone image as a backup record of the lists that show it beside the
/// backups: its device UUID as the note, its image path as the version.
BackupInfo cloneImageRecord(const GhostLogInfo &ghost);
