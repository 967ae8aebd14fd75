#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/**
 * A fixture tree behind the root prefix: for the life of the object every
 * fixed system path the code reads (/etc/fstab, /proc/cmdline, ...) is read
 * from this temporary tree instead of the machine's.
 */
class SysRootFixture
{
public:
    SysRootFixture();
    ~SysRootFixture();

    SysRootFixture(const SysRootFixture &) = delete;
    SysRootFixture &operator=(const SysRootFixture &) = delete;

    /// Writes @p content to @p absolutePath inside the tree, making folders.
    void write(const QString &absolutePath, const QByteArray &content);
    /// What @p absolutePath inside the tree holds; empty when it is missing.
    QByteArray read(const QString &absolutePath) const;
    void remove(const QString &absolutePath);

    /// The real path of @p absolutePath inside the tree.
    QString path(const QString &absolutePath) const;
    QString root() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldRoot;
    bool m_hadRoot;
};
