/*
 * Fills one Partition from one object of the daemon's partition JSON. Each field goes through a
 * DaemonJson reader matched to its kind: text() for the six names, decimal() for the four byte
 * counts and flag() for the three booleans.
 */
#include "partition.h"

#include "daemonjson.h"

#include <QJsonObject>

void readPartitionJson(Partition &partition, const QJsonObject &object)
{
    // The daemon sends sizes as decimal text, like every 64-bit value.
    using namespace DaemonJson;
    partition.name = text(object, QLatin1String("name"));
    partition.fsType = text(object, QLatin1String("fsType"));
    partition.label = text(object, QLatin1String("label"));
    partition.uuid = text(object, QLatin1String("uuid"));
    partition.deviceType = text(object, QLatin1String("deviceType"));
    partition.mountPoint = text(object, QLatin1String("mountPoint"));
    // fsSize and size are read from separate keys, and nothing here relates them to each other or
    // to used and free.
    partition.fsSize = decimal(object, QLatin1String("fsSize"));
    partition.size = decimal(object, QLatin1String("size"));
    partition.used = decimal(object, QLatin1String("used"));
    partition.free = decimal(object, QLatin1String("free"));
    partition.fsTypeSupported = flag(object, QLatin1String("fsTypeSupported"));
    partition.fsTypeSupportedDataBackup = flag(object, QLatin1String("fsTypeSupportedDataBackup"));
    partition.externalDevice = flag(object, QLatin1String("externalDevice"));
}
