#pragma once

#include <QJsonObject>
#include <QString>

/**
 * The six fields of one file-system table line as a clone image's
 * description carries them in its "fstab" array; all texts, "dump" and
 * "pass" included.
 */
struct FSTabRecord
{
    FSTabRecord() = default;
    FSTabRecord(const QString &device, const QString &mountPoint, const QString &type,
                const QString &options, const QString &dump, const QString &pass);

    QString device;      ///< a device path or "UUID=" and a UUID
    QString mountPoint;
    QString type;        ///< file-system type
    QString options;
    QString dump;
    QString pass;

    /// The six texts as JSON strings under "device", "mountPoint", "type",
    /// "options", "dump" and "pass".
    QJsonObject toJson() const;
    /// Each text from its key; a missing key or a non-string gives "".
    void fromJson(const QJsonObject &object);
};
