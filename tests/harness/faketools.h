#pragma once

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

/**
 * A folder of fake command-line tools, put first on PATH for the life of the
 * object. Each tool prints the fixture output chosen by its arguments and
 * logs its argument vector, so a test can check exactly what was run.
 *
 *   FakeTools tools;
 *   tools.add("lsblk", "-J -b *", lsblkJson);      // pattern with "*"
 *   tools.add("smartctl", "*", {}, 2, "no disk");   // a failing tool
 *   tools.addTranslated("lscpu", "", "CPU(s): 8\n", "CPU:    8\n");
 *   ... run the code ...
 *   QCOMPARE(tools.calls("lsblk").size(), 1);
 *
 * A call whose arguments match no case fails with exit code 127, like a
 * missing program, and says so on standard error.
 */
class FakeTools
{
public:
    FakeTools();
    ~FakeTools();

    FakeTools(const FakeTools &) = delete;
    FakeTools &operator=(const FakeTools &) = delete;

    /// Adds a case for @p tool; cases are tried in the order they were added.
    /// @p argumentPattern is the arguments joined by single blanks, a shell
    /// pattern in which "*" matches anything.
    void add(const QString &tool, const QString &argumentPattern, const QByteArray &out,
             int exitCode = 0, const QByteArray &err = QByteArray());

    /// Adds a case that prints @p out only when the tool runs with LC_ALL=C,
    /// and @p translatedOut otherwise, as the tool does on a translated
    /// desktop: code that reads the output and lost its fixed locale fails.
    void addTranslated(const QString &tool, const QString &argumentPattern, const QByteArray &out,
                       const QByteArray &translatedOut, int exitCode = 0);

    /// Removes @p tool from the folder, so that running it fails as a missing
    /// program does (the real tool may still be found later on PATH; use
    /// hide() to shadow it).
    void remove(const QString &tool);

    /// Makes @p tool a missing program for the code under test, even when
    /// the machine has a real one: it fails with exit code 127 and the
    /// shell's "command not found", printing nothing on standard output.
    void hide(const QString &tool);

    /// Every call made to @p tool so far, one argument list per call.
    QList<QStringList> calls(const QString &tool) const;
    void clearCalls();

    QString binDir() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    int m_nextCase = 0;
    QString m_lastCaseDir;
};
