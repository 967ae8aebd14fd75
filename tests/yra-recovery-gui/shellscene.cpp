/*
 * Builds the simulated machine for the program's start-up tests and runs the program against it.
 * ShellScene holds a plain-disk device scene, a daemon simulator and a table of member answers
 * that starts out as a successful start. answer() edits that table, and startDaemon() hands the
 * whole table to the simulator, so every answer() must come before startDaemon(). GuiProcess
 * starts the program under the test account's environment plus extra variables, collects its
 * standard error, and kills it if it is still running when it is destroyed or fails to finish in
 * time.
 */
#include "shellscene.h"

#include "testaccount.h"
#include "utils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString DaemonService = QStringLiteral("com.corvel.yrarecovery");

// The daemon's answers for a start that succeeds: one system backup, no
// data backup, no clone image.
QJsonObject successMethods()
{
    // One system backup listed as a JSON string, because the daemon's reply carries it as a single
    // string argument.
    const QString systemBackups = QStringLiteral(
        "{\"backup\":[{\"operateID\":\"{sys-1}\",\"username\":\"root\",\"startTime\":\"1762992000\","
        "\"remark\":\"Monthly\",\"operateType\":23,\"recoveryType\":5,\"SubmissionType\":1}]}");
    return {
        {QStringLiteral("GetRootUUID"), ShellScene::reply({ShellScene::RootUuid})},
        {QStringLiteral("GetBackupDeviceUUID"), ShellScene::reply({ShellScene::BackupDeviceUuid})},
        {QStringLiteral("AutoInitSystemRecoveryType"), ShellScene::reply({0})},
        {QStringLiteral("GetSystemSyncType"), ShellScene::reply({5})},
        {QStringLiteral("GetUserDataSyncType"), ShellScene::reply({1})},
        {QStringLiteral("IsRunning"), ShellScene::reply({false})},
        {QStringLiteral("ListSystemBackup"), ShellScene::reply({systemBackups})},
        {QStringLiteral("ListUserDataBackup"), ShellScene::reply({QStringLiteral("{\"backup\":[]}")})},
        {QStringLiteral("QueryYImgBackup"), ShellScene::reply({QStringLiteral("{\"logs\":[]}")})},
    };
}

} // namespace

ShellScene::ShellScene()
    : devices(DeviceFixtures::plainDisk())
    , daemon(QStringLiteral(YRA_DAEMON_SIM), DaemonService)
    , m_methods(successMethods())
{
    // MajorVersion 25 is the default release. Tests for the classic release overwrite this file
    // with MajorVersion 23.
    devices.tree.write(QStringLiteral("/etc/os-version"), "[Version]\nMajorVersion=25\nMinorVersion=1060\n");
    devices.tree.write(QStringLiteral("/etc/fstab"),
                       "UUID=uuid-root / ext4 defaults 0 1\n"
                       "UUID=7A3C-11F0 /boot/efi vfat umask=0077 0 1\n"
                       "UUID=uuid-swap none swap sw 0 0\n");
}

void ShellScene::answer(const QString &member, const QJsonObject &answer)
{
    // insert replaces any earlier answer for the same member, so the last call wins.
    m_methods.insert(member, answer);
}

bool ShellScene::startDaemon()
{
    // Every member answer sits under the script's "methods" key.
    daemon.setScript({{QStringLiteral("methods"), m_methods}});
    return daemon.startOrRenew();
}

QJsonObject ShellScene::reply(const QJsonArray &arguments)
{
    // Shape of an answer: {"reply": [out arguments]}.
    return {{QStringLiteral("reply"), arguments}};
}

QJsonObject ShellScene::failure(const QString &message)
{
    const QJsonObject error{{QStringLiteral("name"), QStringLiteral("org.freedesktop.DBus.Error.Failed")},
                            {QStringLiteral("message"), message}};
    // Shape of an answer: {"error": {name, message}}, which the simulator returns as a D-Bus error
    // instead of a reply.
    return {{QStringLiteral("error"), error}};
}

QString ShellScene::logFile() const
{
    // The log path is mapped below the fixture tree, in the home directory of the user running the
    // test.
    return devices.tree.path(QStringLiteral("/home/%1/.cache/corvel/yra-recovery/yra-recovery-gui.log")
                                 .arg(Utils::getCurrentUserName()));
}

QString ShellScene::logText() const
{
    QFile file(logFile());
    // An empty string when the log does not exist yet, for example before the program has written
    // anything.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

GuiProcess::GuiProcess(const QProcessEnvironment &extra, const QString &program)
{
    // The program runs as the test's account.
    QProcessEnvironment environment = TestAccount::environment();
    // Variables in @p extra replace account variables of the same name.
    environment.insert(extra);
    m_process.setProcessEnvironment(environment);
    m_process.start(program.isEmpty() ? QStringLiteral(YRA_RECOVERY_GUI) : program, {});
    // Standard input is closed, so a read from it sees end of file at once instead of blocking.
    m_process.closeWriteChannel();
    // Whether the start succeeded is not checked here. A program that never starts shows up later
    // through finish() or isRunning().
    m_process.waitForStarted(10000);
}

GuiProcess::~GuiProcess()
{
    // Kills and reaps any program still running, so no run outlives its test.
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool GuiProcess::finish(int timeoutMs)
{
    // True only when the program ended within the time and did not crash. A crash returns false
    // without a kill, since nothing is left running.
    if (m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit)
        return true;
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    return false;
}

QString GuiProcess::errorOutput()
{
    // Reading drains the process buffer, so the text is kept and added to. A later call still
    // returns everything read by earlier calls.
    m_errors += QString::fromUtf8(m_process.readAllStandardError());
    return m_errors;
}

QProcessEnvironment GuiProcess::dialogAnswers(const QJsonObject &answers)
{
    QProcessEnvironment environment;
    // Compact JSON in one variable, for example {"MainWindow_liveCDDialog":1}. An empty object
    // asks no dialog to answer.
    environment.insert(QStringLiteral("YRA_TEST_DIALOG_ANSWERS"),
                       QString::fromUtf8(QJsonDocument(answers).toJson(QJsonDocument::Compact)));
    return environment;
}
