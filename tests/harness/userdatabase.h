#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QTemporaryDir>

/**
 * A user database of the test's choosing for a child process: the given
 * passwd and group files, served through nss_wrapper, which the child's
 * environment preloads (after the sanitizer's runtime, which must stay
 * first, where the test has one).
 *
 *   UserDatabase users("erin:x:0:1000::/home/erin:/bin/sh\n", "users:x:1000:\n");
 *   process.setProcessEnvironment(users.environment());
 */
class UserDatabase
{
public:
    UserDatabase(const QByteArray &passwd, const QByteArray &group);

    UserDatabase(const UserDatabase &) = delete;
    UserDatabase &operator=(const UserDatabase &) = delete;

    /// @p base with the preload and the two files.
    QProcessEnvironment environment(
        QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

private:
    QTemporaryDir m_dir;
};
