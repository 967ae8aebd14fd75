#include "utils.h"

#include <QDir>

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
    return cleanPath.startsWith(prefix);
}

} // namespace Utils
