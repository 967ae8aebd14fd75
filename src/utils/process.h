#pragma once

#include <QString>
#include <QStringList>

class QProcess;

/**
 * The one place where the programs run external command-line tools.
 *
 * Every run is synchronous: the calling thread starts the child with an
 * argument list (never through a shell), waits for it without a time limit
 * and collects its output. A run succeeds when the child started, exited
 * normally and returned 0. Output is appended to the caller's strings, so
 * text already there stays in front. The child's standard input is closed
 * right after start, so a program that reads it sees end-of-file at once.
 *
 * A run that hands the program's output to the caller starts the program
 * with LC_ALL=C: the callers read that output, and only the untranslated
 * words and numbers ("CPU(s):", "3,000,000 bytes") are the ones they know.
 * The form that discards the output and exitCodeOf() keep the user's
 * language, for programs that speak to the user.
 *
 * The runners share nothing and may be called from any thread.
 */
class Process
{
public:
    Process() = delete;

    /// Makes @p process, when it next starts, print untranslated output
    /// (LC_ALL=C added to the environment it would otherwise inherit). For
    /// programs whose output the code reads and that are started elsewhere
    /// than through the runners below.
    static void useUntranslatedOutput(QProcess &process);

    /// Standard error merged into standard output; all output is discarded.
    /// The program runs in the user's language.
    static bool spawnCmd(const QString &program, const QStringList &arguments);

    /// Separate channels, appended to @p out and @p err.
    static bool spawnCmd(const QString &program, const QStringList &arguments,
                         QString &out, QString &err);

    /// As above; the error text is dropped.
    static bool spawnCmd(const QString &program, const QStringList &arguments, QString &out);

    /// Tries up to @p retryCount times, pausing one second after each failed
    /// attempt. @p out and @p err collect the output of every attempt.
    static bool spawnCmd(const QString &program, const QStringList &arguments,
                         QString &out, QString &err, int retryCount);

    /// Program and arguments taken from one command line, split into words
    /// at blanks; double quotes group a word that holds blanks.
    static bool spawnCmd(const QString &commandLine, QString &out, QString &err);

    /// Separate channels, appended to @p out and @p err; returns the exit
    /// code, or -1 when the program did not start or did not exit normally.
    /// The program runs in the user's language.
    static int exitCodeOf(const QString &program, const QStringList &arguments, QString &out, QString &err);

    /// Runs @p sourceProgram with its standard output feeding @p program's
    /// standard input. The result and the output are @p program's alone.
    static bool pipeCmd(const QString &program, const QStringList &arguments,
                        const QString &sourceProgram, const QStringList &sourceArguments,
                        QString &out, QString &err);
};
