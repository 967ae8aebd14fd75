// Asks the device layer where file systems are mounted, in a process of its
// own, so that the immutable-system answer it keeps is the one the test
// chose. The mounted volumes are described by YRA_PROBE_VOLUMES as
// "device=root path" pairs separated by ";".
//
//   mountprobe uuid UUID...   the mount point of each UUID, "-" for none
//   mountprobe media          the media mount points joined by ","

#include "device.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QList<Device::MountedVolume> probeVolumes()
{
    QList<Device::MountedVolume> volumes;
    const QStringList pairs = qEnvironmentVariable("YRA_PROBE_VOLUMES").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const int equals = pair.indexOf(QLatin1Char('='));
        volumes.append({pair.left(equals).toLocal8Bit(), pair.mid(equals + 1), true});
    }
    return volumes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Device::setMountedVolumesQuery(probeVolumes);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    QTextStream out(stdout);
    if (arguments.takeFirst() == QLatin1String("media")) {
        QStringList mountPoints;
        Device::getMediaMountPoints(mountPoints);
        out << mountPoints.join(QLatin1Char(',')) << '\n';
        return 0;
    }
    for (const QString &uuid : qAsConst(arguments)) {
        QString mountPoint;
        out << (Device::getMountPointByUUID(uuid, mountPoint) ? mountPoint : QStringLiteral("-")) << '\n';
    }
    return 0;
}
