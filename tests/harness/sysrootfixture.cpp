/*
 * Points the root-prefix variable at a private temporary tree for the fixture's life and maps
 * absolute paths into that tree for writing, reading and removing.
 */
#include "sysrootfixture.h"

#include "sysroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SysRootFixture::SysRootFixture()
    : m_oldRoot(qgetenv(SysRoot::EnvironmentVariable))
    , m_hadRoot(qEnvironmentVariableIsSet(SysRoot::EnvironmentVariable))
{
    qputenv(SysRoot::EnvironmentVariable, QFile::encodeName(m_dir.path()));
}

SysRootFixture::~SysRootFixture()
{
    if (m_hadRoot)
        qputenv(SysRoot::EnvironmentVariable, m_oldRoot);
    else
        qunsetenv(SysRoot::EnvironmentVariable);
}

QString SysRootFixture::root() const
{
    return m_dir.path();
}

QString SysRootFixture::path(const QString &absolutePath) const
{
    // cleanPath drops the doubled slash: root /tmp/x and /etc/fstab give /tmp/x/etc/fstab.
    return QDir::cleanPath(m_dir.path() + QLatin1Char('/') + absolutePath);
}

void SysRootFixture::write(const QString &absolutePath, const QByteArray &content)
{
    const QString target = path(absolutePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    // A file that cannot be written ends the test program through qFatal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("SysRootFixture: cannot write %s", qPrintable(target));
    file.write(content);
}

QByteArray SysRootFixture::read(const QString &absolutePath) const
{
    QFile file(path(absolutePath));
    // An empty result cannot tell a missing file from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SysRootFixture::remove(const QString &absolutePath)
{
    QFile::remove(path(absolutePath));
}
