#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

/**
 * The current user's home directory as the data backup pages accept it: the
 * home itself, and the same directory reached another way, through a bind
 * mount of /home in /etc/fstab or, on an immutable system, where /home
 * leads. A path counts as inside only on whole components of the cleaned
 * path, so "/home/ann2" is not inside "/home/ann" and "/home/ann/../bob" is
 * not inside either.
 *
 *   QMap<QString, QString> binds;
 *   FSTab::getBindMountMap(FSTab::getFSTabInfo(SysRoot::path("/etc/fstab")), binds);
 *   if (!UserHome::contains(path, binds, Utils::isImmutableSystem()))
 *       refuse();
 */
class UserHome
{
public:
    UserHome() = delete;

    /// Where /home leads on the system's own tree (below the root prefix),
    /// named as the system sees it; empty when /home does not exist.
    static QString resolvedHome();

    /// The home as reached through the bind mount of /home (@p bindMountMap:
    /// mount point to source) or, on an immutable system, through where
    /// /home leads; the home itself when neither applies.
    static QString secondHomePath(const QMap<QString, QString> &bindMountMap, bool immutable);

    /// Whether @p path is the home or lies inside it, either way.
    static bool contains(const QString &path, const QMap<QString, QString> &bindMountMap, bool immutable);

    /// What the user chose to add to a data backup's path list, sorted out.
    struct Choice
    {
        QStringList accepted;     ///< cleaned, inside the home, not yet listed
        bool outsideHome = false; ///< some path lay outside the home
        QString firstDuplicate;   ///< the first path already listed (or chosen twice)
        int duplicates = 0;
    };
    /// Sorts @p chosen against the paths already @p listed.
    static Choice sortChoice(const QStringList &chosen, const QStringList &listed,
                             const QMap<QString, QString> &bindMountMap, bool immutable);

    /// @p paths as the daemon is to read them: on an immutable system where
    /// /home leads into /var/home, the paths below /home are given there.
    static QStringList daemonPaths(const QStringList &paths, bool immutable);
};
