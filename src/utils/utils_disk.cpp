// Disk, partition and image queries.

#include "utils.h"

#include "process.h"

#include <QDebug>
#include <QStringList>

bool Utils::getFsTypeAndDevicePathByDir(const QString &dir, QString &fsType, QString &devicePath)
{
    fsType.clear();
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("df"), {QStringLiteral("-T"), dir}, out, err)) {
        qInfo() << "getFsTypeByDir failed, err = " << err << ", dir = " << dir;
        return false;
    }

    // Filesystem Type 1K-blocks Used Available Use% Mounted-on: a file
    // system whose source is not a device (tmpfs, overlay) leaves both empty.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("/dev/")))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        devicePath = fields.value(0).trimmed();
        fsType = fields.value(1).trimmed();
        break;
    }
    return true;
}
