#pragma once

#include <QByteArray>
#include <QString>

/**
 * The SELinux queries of the program, through libselinux. The library is
 * opened on the first query, not linked, so that starting the program does
 * not load it; a library that cannot be opened answers as a failed query.
 */
class SELinux
{
public:
    /// Whether SELinux is enabled and its configured mode is enforcing;
    /// false when that cannot be told.
    static bool isEnforcing();

    /// The SELinux user that the login @p loginName is mapped to; false
    /// when the mapping cannot be read.
    static bool seUserOfLogin(const QByteArray &loginName, QString *seUser);
};
