#pragma once

#include <QString>

/**
 * Fixed system paths (/etc/fstab, /etc/os-version, /proc/cmdline, the
 * settings file ...) are read through SysRoot::path(), which puts the root
 * prefix named by the environment variable YRA_SYSROOT in front of them.
 * The variable is unset in normal use; tests point it at a fixture tree.
 */
class SysRoot
{
public:
    static constexpr const char *EnvironmentVariable = "YRA_SYSROOT";

    /// The current root prefix without a trailing slash; empty in normal use.
    static QString prefix();

    /// @p absolutePath below the root prefix. Relative paths are taken as
    /// relative to "/", so "etc/fstab" and "/etc/fstab" name the same file.
    static QString path(const QString &absolutePath);
};
