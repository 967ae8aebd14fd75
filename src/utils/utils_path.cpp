/*
 * Checks paths and maps mount points to the form a user sees. On an immutable system, detected
 * once and cached for the process, /sysroot shows as / and media mounts under /var/media or
 * /run/media lose their first component.
 */
#include "utils.h"

#include <QDir>

namespace {

bool isImmutableSystemOnce()
{
    static const bool immutable = Utils::isImmutableSystem();
    return immutable;
}

} // namespace

namespace Utils {

bool isPathInside(const QString &path, const QString &directory)
{
    if (path.isEmpty() || directory.isEmpty() || QDir::isRelativePath(path) || QDir::isRelativePath(directory))
        return false;
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanDirectory = QDir::cleanPath(directory);
    if (cleanPath == cleanDirectory)
        return true;
    // "/" cleans to itself and is the only directory that ends in a slash.
    const QString prefix = cleanDirectory.endsWith(QLatin1Char('/')) ? cleanDirectory
                                                                     : cleanDirectory + QLatin1Char('/');
    // The trailing slash keeps /home/ab from counting as inside /home/a, while /home/a/b does.
    return cleanPath.startsWith(prefix);
}

QString userVisibleMediaPath(const QString &mountPoint)
{
    if (isImmutableSystemOnce()
        && (mountPoint.startsWith(QLatin1String("/var/media/")) || mountPoint.startsWith(QLatin1String("/run/media/"))))
        return mountPoint.mid(4);
    return mountPoint;
}

QString userVisibleMountPoint(const QString &mountPoint)
{
    if (isImmutableSystemOnce() && mountPoint == QLatin1String("/sysroot"))
        return QStringLiteral("/");
    return userVisibleMediaPath(mountPoint);
}

} // namespace Utils
