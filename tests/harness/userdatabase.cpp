/*
 * Writes a test's passwd and group contents into a temporary directory and builds a child process
 * environment that points nss_wrapper at them. The constructor writes both files at once and ends
 * the test run through qFatal if either cannot be written. environment() then preloads the wrapper
 * library and names the two files. If this process has the sanitizer runtime mapped, that runtime
 * is placed ahead of the wrapper in the preload list.
 */
#include "userdatabase.h"

#include <QFile>
#include <QStringList>

namespace {

// The sanitizer runtime this process was started with, if any.
QString sanitizerRuntime()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // Each maps line ends with the mapped file's path, which starts at the line's first slash.
        const int at = line.indexOf('/');
        // The first line naming libasan.so gives its full path. A process without the sanitizer
        // gets an empty string.
        if (at >= 0 && line.contains("/libasan.so"))
            return QString::fromLocal8Bit(line.mid(at));
    }
    return QString();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("UserDatabase: cannot write %s", qPrintable(path));
    file.write(content);
}

} // namespace

UserDatabase::UserDatabase(const QByteArray &passwd, const QByteArray &group)
{
    writeFile(m_dir.filePath(QStringLiteral("passwd")), passwd);
    writeFile(m_dir.filePath(QStringLiteral("group")), group);
}

QProcessEnvironment UserDatabase::environment(QProcessEnvironment base) const
{
    QStringList preload{QStringLiteral(YRA_NSS_WRAPPER)};
    const QString sanitizer = sanitizerRuntime();
    // Prepending keeps the sanitizer runtime first in LD_PRELOAD, as the header requires. Without
    // it, the list holds only the wrapper.
    if (!sanitizer.isEmpty())
        preload.prepend(sanitizer);
    base.insert(QStringLiteral("LD_PRELOAD"), preload.join(QLatin1Char(':')));
    base.insert(QStringLiteral("NSS_WRAPPER_PASSWD"), m_dir.filePath(QStringLiteral("passwd")));
    base.insert(QStringLiteral("NSS_WRAPPER_GROUP"), m_dir.filePath(QStringLiteral("group")));
    return base;
}
