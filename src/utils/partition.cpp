#include "partition.h"

#include <QJsonObject>

namespace {

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

quint64 bytes(const QJsonObject &object, const char *key)
{
    return text(object, key).toULongLong();
}

bool flag(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toBool(false);
}

} // namespace

void readPartitionJson(Partition &partition, const QJsonObject &object)
{
    partition.name = text(object, "name");
    partition.fsType = text(object, "fsType");
    partition.label = text(object, "label");
    partition.uuid = text(object, "uuid");
    partition.deviceType = text(object, "deviceType");
    partition.mountPoint = text(object, "mountPoint");
    partition.fsSize = bytes(object, "fsSize");
    partition.size = bytes(object, "size");
    partition.used = bytes(object, "used");
    partition.free = bytes(object, "free");
    partition.fsTypeSupported = flag(object, "fsTypeSupported");
    partition.fsTypeSupportedDataBackup = flag(object, "fsTypeSupportedDataBackup");
    partition.externalDevice = flag(object, "externalDevice");
}
