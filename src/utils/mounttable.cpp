#include "mounttable.h"

#include "sysroot.h"

#include <QDir>
#include <QFile>

namespace {

const QString MountsFile = QStringLiteral("/proc/self/mounts");

} // namespace

QList<MountTable::Volume> MountTable::mountedVolumes()
{
    QList<Volume> volumes;
    QFile file(SysRoot::path(MountsFile));
    if (!file.open(QIODevice::ReadOnly))
        return volumes;
    // The kernel's files report a size of 0, so atEnd() holds before the
    // first read: the table is read whole, until the read gives nothing.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        volumes.append({unescape(fields.at(0)), unescape(fields.at(1))});
    }
    return volumes;
}

QString MountTable::firstMountPointOf(const QString &device)
{
    const QList<Volume> volumes = mountedVolumes();
    for (const Volume &volume : volumes) {
        if (volume.device == device)
            return volume.rootPath;
    }
    return QString();
}

bool MountTable::volumeHolding(const QString &dir, Volume &volume)
{
    if (!dir.startsWith(QLatin1Char('/')))
        return false;
    const QString cleanDir = QDir::cleanPath(dir);
    const Volume *best = nullptr;
    const QList<Volume> volumes = mountedVolumes();
    for (const Volume &candidate : volumes) {
        // ">=": a later mount on the same point hides the earlier one.
        if (holds(candidate.rootPath, cleanDir)
            && (!best || candidate.rootPath.size() >= best->rootPath.size()))
            best = &candidate;
    }
    if (!best)
        return false;
    volume = *best;
    return true;
}

QString MountTable::pathBelow(const QString &rootPath, const QString &dir)
{
    const QString cleanDir = QDir::cleanPath(dir);
    if (rootPath == QLatin1String("/"))
        return cleanDir;
    return cleanDir.mid(rootPath.size());
}

bool MountTable::holds(const QString &rootPath, const QString &cleanDir)
{
    if (rootPath.isEmpty())
        return false;
    if (rootPath == QLatin1String("/"))
        return true;
    if (!cleanDir.startsWith(rootPath))
        return false;
    return cleanDir.size() == rootPath.size() || cleanDir.at(rootPath.size()) == QLatin1Char('/');
}

QString MountTable::unescape(const QByteArray &field)
{
    // Blanks, tabs, newlines and backslashes in a field are written as
    // three octal digits after a backslash ("\040" for a blank).
    const auto isOctal = [&field](qsizetype at) {
        return at < field.size() && field.at(at) >= '0' && field.at(at) <= '7';
    };
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            plain.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            plain.append(field.at(i));
        }
    }
    return QString::fromUtf8(plain);
}
