/*
 * Maps fixed absolute system paths below a root prefix taken from the environment, so tests can
 * redirect them.
 */
#include "sysroot.h"

#include <QDir>

QString SysRoot::prefix()
{
    QString root = qEnvironmentVariable(EnvironmentVariable);
    // Trailing slashes are dropped, but a lone "/" survives the loop and is then turned into empty
    // text: "/tmp/root//" gives "/tmp/root", while "///" gives empty.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root == QLatin1String("/") ? QString() : root;
}

QString SysRoot::path(const QString &absolutePath)
{
    const QString rooted = absolutePath.startsWith(QLatin1Char('/'))
        ? absolutePath
        : QLatin1Char('/') + absolutePath;
    return prefix() + rooted;
}
