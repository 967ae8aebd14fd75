#pragma once

#include "devicefixtures.h"
#include "simprocess.h"

#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

/**
 * The machine the program starts on in these tests: a plain disk behind
 * fake lsblk, dmsetup and smartctl, an immutable release in the fixture
 * tree, and the backup daemon's simulator answering module set-up.
 *
 *   ShellScene scene;
 *   scene.answer("GetRootUUID", ShellScene::failure("no root"));
 *   QVERIFY(scene.startDaemon());
 */
class ShellScene
{
public:
    static inline const QString RootUuid = QStringLiteral("uuid-root");
    static inline const QString BackupDeviceUuid = QStringLiteral("uuid-backup");

    ShellScene();

    /// The daemon's script before startDaemon(): @p member answers @p answer.
    void answer(const QString &member, const QJsonObject &answer);
    /// All answers of the script, to bring them back for a test's next case.
    QJsonObject answers() const { return m_methods; }
    void setAnswers(const QJsonObject &answers) { m_methods = answers; }
    /// Starts the daemon on the script; a daemon that runs already (kept
    /// from an earlier case) gets the script afresh and forgets its calls.
    bool startDaemon();

    /// A reply with the given out arguments; a D-Bus error; no answer ever.
    static QJsonObject reply(const QJsonArray &arguments);
    static QJsonObject failure(const QString &message);

    /// The program's log file below the fixture tree and what it holds.
    QString logFile() const;
    QString logText() const;

    DeviceFixtures::Scene devices;
    SimProcess daemon;

private:
    QJsonObject m_methods;
};

/// One run of the real program (or of @p program, a program that opens
/// another window of it), in the test's environment (fixture tree, fake
/// tools, private buses) plus @p extra.
class GuiProcess
{
public:
    explicit GuiProcess(const QProcessEnvironment &extra = QProcessEnvironment(),
                        const QString &program = QString());
    ~GuiProcess();

    /// Waits for the program to end; false when it is still running after
    /// @p timeoutMs (it is then killed).
    bool finish(int timeoutMs = 30000);
    int exitCode() const { return m_process.exitCode(); }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    QString errorOutput();

    /// The environment that makes dialogs answer at once: dialog name to the
    /// index of the button chosen.
    static QProcessEnvironment dialogAnswers(const QJsonObject &answers);

private:
    QProcess m_process;
    QString m_errors;
};
