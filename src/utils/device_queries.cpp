// Single questions about devices, answered by running a system tool.

#include "device.h"

#include "process.h"

#include <QDebug>

bool Device::getUUIDByPartitionPath(const QString &partitionPath, QString &uuid)
{
    uuid.clear();
    const QStringList args = {QStringLiteral("--output"), QStringLiteral("UUID,PATH")};
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("lsblk"), args, out, err)) {
        qInfo() << Q_FUNC_INFO << "getUUIDByPartitionPath failed, args = " << args
                << ", error = " << err;
        return false;
    }

    // "<uuid> <path>", the UUID column blank for a device without a file
    // system. /dev/sda11 contains /dev/sda1, so the path must match whole.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &rawLine : lines) {
        if (!rawLine.contains(partitionPath))
            continue;
        const QString line = rawLine.trimmed();
        const int slash = line.indexOf(QLatin1Char('/'));
        if (slash >= 0 && line.mid(slash) == partitionPath) {
            uuid = line.left(slash).trimmed();
            break;
        }
    }
    return !uuid.isEmpty();
}
