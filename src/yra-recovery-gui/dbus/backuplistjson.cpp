/*
 * Reads the daemon's backup-list replies. read converts the reply once, tries the quick scan, and
 * falls back to the full parse only when scan gives nothing. scan walks the top-level object and
 * hands the single "backup" value to scanList, which fills one record per element through
 * scanBackupInfoJson.
 */
#include "backuplistjson.h"

#include "jsonscanner.h"
#include "utils.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const char BackupKey[] = "backup";

// The list under the "backup" key; any other value there reads as no list.
bool scanList(JsonScanner &scanner, QList<BackupInfo> &records)
{
    // Skipping here instead of failing keeps the quick result equal to parse, where toArray turns
    // a non-array into an empty list.
    if (scanner.peek() != JsonScanner::Type::Array)
        return scanner.skipValue();
    scanner.enterArray();
    while (scanner.nextElement()) {
        records.emplace_back();
        // One element the quick reader cannot handle abandons the whole scan, and the partly set
        // record is dropped with the list.
        if (!scanBackupInfoJson(records.back(), scanner))
            return false;
    }
    return scanner.ok();
}

} // namespace

QList<BackupInfo> BackupListJson::read(const QString &reply)
{
    const QByteArray json = Utils::jsonTextBytes(reply);
    if (std::optional<QList<BackupInfo>> records = scan(json))
        return std::move(*records);
    return parse(json);
}

std::optional<QList<BackupInfo>> BackupListJson::scan(QByteArrayView json)
{
    JsonScanner scanner(json);
    QList<BackupInfo> records;
    bool listSeen = false;
    QByteArrayView key;
    // A text that is not an object goes to parse, which then yields no records.
    if (!scanner.enterObject())
        return std::nullopt;
    while (scanner.nextMember(&key)) {
        if (key != QByteArrayView(BackupKey)) {
            scanner.skipValue();
            continue;
        }
        // Which of two lists counts is the full parser's business.
        if (listSeen || !scanList(scanner, records))
            return std::nullopt;
        listSeen = true;
    }
    // Anything but a clean end of the text leaves the result to the full parser.
    if (!scanner.atEnd())
        return std::nullopt;
    return records;
}

QList<BackupInfo> BackupListJson::parse(const QByteArray &json)
{
    const QJsonArray backups =
        QJsonDocument::fromJson(json).object().value(QLatin1String(BackupKey)).toArray();
    QList<BackupInfo> records;
    records.reserve(backups.size());
    for (const QJsonValue &element : backups) {
        records.emplace_back();
        readBackupInfoJson(records.back(), element.toObject());
    }
    return records;
}
