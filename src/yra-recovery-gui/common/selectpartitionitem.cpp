/*
 * Turns a partition row into a JSON object and back, so that a row can be carried as a model
 * value. toJson writes the three sizes as base-10 strings, and readSize parses them back. Only the
 * keys listed here survive a round trip.
 */
#include "selectpartitionitem.h"

namespace {

// A missing key or a JSON number gives an empty string from toString, the parse then fails, and
// the size reads as 0; a failed parse of any other text gives 0 too.
quint64 readSize(const QJsonObject &object, const QString &key)
{
    bool ok = false;
    const quint64 value = object.value(key).toString().toULongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

QJsonObject SelectPartitionItem::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("uuid"), uuid);
    object.insert(QStringLiteral("itemType"), itemType);
    object.insert(QStringLiteral("deviceName"), deviceName);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("deviceType"), deviceType);
    object.insert(QStringLiteral("mountPoint"), mountPoint);
    object.insert(QStringLiteral("size"), QString::number(size, 10));
    object.insert(QStringLiteral("used"), QString::number(used, 10));
    object.insert(QStringLiteral("free"), QString::number(free, 10));
    object.insert(QStringLiteral("partIndexInMap"), partIndexInMap);
    object.insert(QStringLiteral("partListSize"), partListSize);
    return object;
}

SelectPartitionItem SelectPartitionItem::fromJson(const QJsonObject &object)
{
    SelectPartitionItem item;
    item.uuid = object.value(QStringLiteral("uuid")).toString();
    item.itemType = object.value(QStringLiteral("itemType")).toString();
    item.deviceName = object.value(QStringLiteral("deviceName")).toString();
    item.name = object.value(QStringLiteral("name")).toString();
    item.deviceType = object.value(QStringLiteral("deviceType")).toString();
    item.mountPoint = object.value(QStringLiteral("mountPoint")).toString();
    item.size = readSize(object, QStringLiteral("size"));
    item.used = readSize(object, QStringLiteral("used"));
    item.free = readSize(object, QStringLiteral("free"));
    // Missing counts read as 0, unlike the -1 a default-built item holds.
    item.partIndexInMap = object.value(QStringLiteral("partIndexInMap")).toInt(0);
    item.partListSize = object.value(QStringLiteral("partListSize")).toInt(0);
    return item;
}
