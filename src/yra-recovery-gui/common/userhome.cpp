/*
 * Decides whether a path belongs to the current user's home by checking it against the home itself
 * and against a second form of it. That second form is the home under the source of a /home bind
 * mount or, on an immutable system, under the directory /home canonically leads to. sortChoice()
 * applies the test to the user's picks and counts duplicates. daemonPaths() rewrites /home paths
 * into /var/home for the daemon when /home leads there.
 */
#include "userhome.h"

#include "sysroot.h"
#include "utils.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// The user name of the second home path, the same for the whole process.
const QString &userName()
{
    // Read once, on the first call; every later call returns the same string.
    static const QString name = Utils::getCurrentUserName();
    return name;
}

QString joined(const QString &directory, const QString &name)
{
    // Example: "/mnt/data/" and "/mnt/data" with "ann" both give "/mnt/data/ann".
    return directory.endsWith(QLatin1Char('/')) ? QString(directory + name)
                                                : QString(directory + QLatin1Char('/') + name);
}

} // namespace

QString UserHome::resolvedHome()
{
    // canonicalPath() follows symlinks and is empty when the directory does not exist, which is
    // where the empty result comes from.
    QString resolved = QDir(SysRoot::path(QStringLiteral("/home"))).canonicalPath();
    const QString root = SysRoot::prefix().isEmpty() ? QString() : QDir(SysRoot::prefix()).canonicalPath();
    // Example: prefix "/sysroot" and "/sysroot/home" leading to "/sysroot/var/home" give
    // "/var/home"; the added '/' keeps a sibling such as "/sysroot2" from being cut.
    if (!root.isEmpty() && resolved.startsWith(root + QLatin1Char('/')))
        resolved = resolved.mid(root.size());
    return resolved;
}

QString UserHome::secondHomePath(const QMap<QString, QString> &bindMountMap, bool immutable)
{
    QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const QString source = bindMountMap.value(QStringLiteral("/home"));
    if (!source.isEmpty())
        home = joined(source, userName());
    if (immutable) {
        const QString resolved = resolvedHome();
        // A /home that is itself a real directory adds nothing, since the home already lies below
        // it.
        if (!resolved.isEmpty() && resolved != QLatin1String("/home"))
            home = joined(resolved, userName());
    }
    return home;
}

bool UserHome::contains(const QString &path, const QMap<QString, QString> &bindMountMap, bool immutable)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return Utils::isPathInside(path, home) || Utils::isPathInside(path, secondHomePath(bindMountMap, immutable));
}

QStringList UserHome::daemonPaths(const QStringList &paths, bool immutable)
{
    if (!immutable || !Utils::isPathInside(resolvedHome(), QStringLiteral("/var/home")))
        return paths;
    QStringList result = paths;
    // Only what lies below /home: a path already in /var/home stays as it is.
    for (QString &path : result) {
        if (Utils::isPathInside(path, QStringLiteral("/home")))
            path.prepend(QLatin1String("/var"));
    }
    return result;
}

UserHome::Choice UserHome::sortChoice(const QStringList &chosen, const QStringList &listed,
                                      const QMap<QString, QString> &bindMountMap, bool immutable)
{
    Choice choice;
    for (const QString &entry : chosen) {
        // Whole components of the cleaned path: a home that merely shares
        // the first letters, or a way out through "..", is somebody else's.
        if (!contains(entry, bindMountMap, immutable)) {
            choice.outsideHome = true;
            continue;
        }
        // Duplicates are compared in cleaned form, so "/home/ann/x/" and "/home/ann/x" count as
        // the same path.
        const QString path = QDir::cleanPath(entry);
        if (listed.contains(path) || choice.accepted.contains(path)) {
            if (choice.duplicates++ == 0)
                choice.firstDuplicate = path;
            continue;
        }
        choice.accepted.append(path);
    }
    return choice;
}
