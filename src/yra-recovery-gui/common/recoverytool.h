#pragma once

#include <QString>

/**
 * The privileged helper of the V20 line, "/bin/corvel-recovery-tool", run
 * through pkexec with a fixed argument list: "-a" and one action of a
 * fixed set (the cancel actions of the V20 pages).
 */
class RecoveryTool
{
public:
    RecoveryTool() = delete;

    /// Runs the helper with "-a" @p action through pkexec and waits for it.
    /// Returns pkexec's exit code (-1 when it could not run) and logs it at
    /// debug level after @p logLabel, with the arguments and the error text.
    static int run(const QString &action, const QString &logLabel);
};
