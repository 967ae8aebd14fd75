#pragma once

#include <QString>

/**
 * The source field of a file-system table line (its first field). Both
 * programs read it: the tool links this file alone.
 */
class FstabSource
{
public:
    FstabSource() = delete;

    /// The UUID a "UUID=<uuid>" source names; the table may put the value in
    /// double quotes, which are not part of it. Empty for any other source,
    /// for "UUID=" alone and for a value that holds a further "=".
    static QString uuidOf(const QString &source);
};
