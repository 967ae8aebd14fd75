#pragma once

#include <QString>
#include <QStringList>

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
 * The runners share nothing and may be called from any thread.
 */
class Process
{
public:
    Process() = delete;

    /// Standard error merged into standard output; all output is discarded.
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
    static int exitCodeOf(const QString &program, const QStringList &arguments, QString &out, QString &err);

    /// Runs @p sourceProgram with its standard output feeding @p program's
    /// standard input. The result and the output are @p program's alone.
    static bool pipeCmd(const QString &program, const QStringList &arguments,
                        const QString &sourceProgram, const QStringList &sourceArguments,
                        QString &out, QString &err);
};
