#pragma once

#include <QDBusArgument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

class JsonScanner;

/**
 * One backup as the daemon lists it. Its first 19 members travel as the
 * D-Bus structure (sstsiistsssbitssiss), nested in the restore requests;
 * snapshotName and systemEnvType stay off the wire and exist only in JSON.
 *
 * Records order by startTime alone; records with equal times are equivalent.
 */
struct BackupInfo
{
    QString operateID;
    QString username;
    quint64 startTime = 0; ///< since the epoch: seconds, milliseconds for clone images
    QString remark;
    int operateType = -1;
    int recoveryType = -1; ///< sync type: 0, 1 or 5
    QString backupPath;
    quint64 size = 0; ///< bytes
    QString rootUUID;
    QString backupDevUUID;
    QString backupDevice;
    bool backupDeviceRemovable = false;
    int status = 2;
    quint64 SubmissionTime = 0;
    QString SystemVersion;
    QString SubmissionVersion;
    int SubmissionType = -1; ///< 2 marks the initial backup made at installation
    QString backupVersion;
    QString versionDisplay;
    QString snapshotName;
    int systemEnvType = -1;

    bool operator<(const BackupInfo &other) const { return startTime < other.startTime; }
};
Q_DECLARE_METATYPE(BackupInfo)

QDBusArgument &operator<<(QDBusArgument &argument, const BackupInfo &info);
const QDBusArgument &operator>>(const QDBusArgument &argument, BackupInfo &info);

/**
 * Fills @p info from one element of a backup list. Every member is set,
 * whether its key is there or not (texts empty, times and sizes 0, flags
 * false, operateType, recoveryType and status 0, SubmissionType and
 * systemEnvType -1), except SystemVersion, SubmissionVersion, backupVersion,
 * versionDisplay and snapshotName, which keep their value when the key is
 * missing. Times and sizes are read from decimal text only.
 */
void readBackupInfoJson(BackupInfo &info, const QJsonObject &object);

/**
 * Reads one element of a backup list as readBackupInfoJson does, from the
 * quick reader. False when the element holds something the quick reader
 * leaves to the full parser (a repeated key among them); @p info is then
 * only partly set.
 */
bool scanBackupInfoJson(BackupInfo &info, JsonScanner &scanner);

/// All 21 members under the keys readBackupInfoJson reads; times and sizes
/// as decimal text.
QJsonObject writeBackupInfoJson(const BackupInfo &info);
