// libFuzzer target: any text as a reply or signal payload of the backup
// daemon, through every JSON reader of its records. The readers must neither
// crash nor disagree with the writers about what they read, and the quick
// reader of backup lists must read what the full parser reads.

#include "backuplistjson.h"
#include "dbustypes.h"
#include "utils.h"

#include <QJsonArray>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void readBackup(const QJsonObject &object)
{
    BackupInfo info;
    readBackupInfoJson(info, object);
    // What was read is written and read again unchanged.
    const QJsonObject written = writeBackupInfoJson(info);
    BackupInfo again;
    readBackupInfoJson(again, written);
    require(writeBackupInfoJson(again) == written);
}

void readLists(const QJsonObject &reply)
{
    for (const QJsonValue &element : reply.value(QLatin1String("backup")).toArray())
        readBackup(element.toObject());
    for (const QJsonValue &element : reply.value(QLatin1String("logs")).toArray()) {
        GhostLogInfo log;
        readGhostLogJson(log, element.toObject());
    }
}

QJsonArray written(const QList<BackupInfo> &records)
{
    QJsonArray array;
    for (const BackupInfo &info : records)
        array.append(writeBackupInfoJson(info));
    return array;
}

// The bytes as they come, invalid UTF-8 included, and as the text of a reply.
void compareListReaders(QByteArrayView bytes, const QString &text)
{
    const QByteArray json = bytes.toByteArray();
    if (const std::optional<QList<BackupInfo>> scanned = BackupListJson::scan(json))
        require(written(*scanned) == written(BackupListJson::parse(json)));
    const QByteArray textJson = Utils::jsonTextBytes(text);
    require(written(BackupListJson::read(text)) == written(BackupListJson::parse(textJson)));
}

void readReports(const QJsonObject &payload)
{
    Response response;
    readResponseJson(response, payload);
    V20Response v20;
    const QString freshId = v20.operateID;
    readV20ResponseJson(v20, payload);
    require(payload.contains(QLatin1String("operateID")) || v20.operateID == freshId);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonObject object = Utils::stringToJsonObject(text);
    readBackup(object);
    readLists(object);
    readReports(object);
    compareListReaders(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), text);
    Utils::parseSizeText(text);
    return 0;
}
