/*
 * Maps the six table fields to and from a flat JSON object through key names that both directions
 * share, so a record written by toJson reads back with the same texts.
 */
#include "fstabrecord.h"

namespace {

// Keys are built once, at static initialisation. toJson and fromJson must use the same names for a
// round trip to work.
const QString DeviceKey = QStringLiteral("device");
const QString MountPointKey = QStringLiteral("mountPoint");
const QString TypeKey = QStringLiteral("type");
const QString OptionsKey = QStringLiteral("options");
const QString DumpKey = QStringLiteral("dump");
const QString PassKey = QStringLiteral("pass");

} // namespace

FSTabRecord::FSTabRecord(const QString &device, const QString &mountPoint, const QString &type,
                         const QString &options, const QString &dump, const QString &pass)
    : device(device)
    , mountPoint(mountPoint)
    , type(type)
    , options(options)
    , dump(dump)
    , pass(pass)
{
}

QJsonObject FSTabRecord::toJson() const
{
    return {
        {DeviceKey, device},
        {MountPointKey, mountPoint},
        {TypeKey, type},
        {OptionsKey, options},
        {DumpKey, dump},
        {PassKey, pass},
    };
}

void FSTabRecord::fromJson(const QJsonObject &object)
{
    // Every field is assigned, even when the object lacks its key, so no earlier value survives a
    // call.
    device = object.value(DeviceKey).toString();
    mountPoint = object.value(MountPointKey).toString();
    type = object.value(TypeKey).toString();
    options = object.value(OptionsKey).toString();
    dump = object.value(DumpKey).toString();
    pass = object.value(PassKey).toString();
}
