#include "mapperlink.h"

#include "sysroot.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString MapperDir = QStringLiteral("/dev/mapper");

// The link target as the system sees it, without the root prefix that tests
// put in front of fixed paths.
QString systemPath(const QString &absolutePath)
{
    const QString prefix = SysRoot::prefix();
    if (!prefix.isEmpty() && absolutePath.startsWith(prefix + QLatin1Char('/')))
        return absolutePath.mid(prefix.size());
    return absolutePath;
}

} // namespace

QList<MapperLink> MapperLink::list()
{
    QList<MapperLink> links;
    const QDir dir(SysRoot::path(MapperDir));
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == QLatin1String("control") || !entry.isSymLink())
            continue;
        links.append({entry.fileName(), MapperDir + QLatin1Char('/') + entry.fileName(),
                      systemPath(entry.symLinkTarget())});
    }
    return links;
}
