#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/**
 * One run of yra-recovery-tool as a subprocess, in the test's environment
 * (root prefix, fake tools, private buses) with optional changes.
 *
 *   const ToolRun run = ToolRun::start({"-a", "bootlist"});
 *   QVERIFY2(run.finished, qPrintable(run.err));
 *   QCOMPARE(run.exitCode, 0);
 */
struct ToolRun
{
    /// Runs the tool to its end, for at most @p timeoutMs; the tool is
    /// killed when it takes longer and finished stays false.
    static ToolRun start(const QStringList &arguments, const QProcessEnvironment &environment =
                                                           QProcessEnvironment::systemEnvironment(),
                         int timeoutMs = 30000);

    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QString err;
};
