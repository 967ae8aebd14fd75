#pragma once

#include <QString>

/**
 * Whether a daemon report names the operation a module keeps. A module keeps
 * an operation's identifier from its request until it forgets it (after an
 * error, or before it starts one); while it keeps none, no report is its own,
 * not even one that names no operation or names it as empty text.
 */
inline bool isKeptOperation(const QString &keptID, const QString &reportedID)
{
    return !keptID.isEmpty() && reportedID == keptID;
}
