#pragma once

#include <QString>

/// The outcome of the last system rollback as the settings file records it.
struct RollbackInfo
{
    /// -1 nothing to report, 0 the rollback succeeded, 1 it failed.
    int status = -1;
    /// The version the system was rolled back to.
    QString rollbackVersion;
    /// The version the system ran before the rollback.
    QString rollbackBeforeVersion;
};
