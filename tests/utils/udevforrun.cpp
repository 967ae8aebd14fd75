#include "udevforrun.h"

#include "process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

// Folders a udev daemon makes when it starts or names devices; those that
// were not there before this object's daemon ran are removed with it.
const QStringList DaemonFolders = {QStringLiteral("/run/udev"), QStringLiteral("/dev/disk"),
                                   QStringLiteral("/dev/block"), QStringLiteral("/dev/char")};

bool runUdevadm(const QStringList &arguments)
{
    return Process::spawnCmd(QStringLiteral("udevadm"), arguments);
}

QString daemonProgram()
{
    for (const char *path : {"/lib/systemd/systemd-udevd", "/usr/lib/systemd/systemd-udevd"}) {
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return QString::fromLatin1(path);
    }
    return QStandardPaths::findExecutable(QStringLiteral("systemd-udevd"));
}

} // namespace

UdevForRun::UdevForRun()
{
    if (QStandardPaths::findExecutable(QStringLiteral("udevadm")).isEmpty()) {
        m_whyNot = QStringLiteral("no udevadm on this machine (package udev)");
        return;
    }
    if (answers())
        return;
    const QString program = daemonProgram();
    if (program.isEmpty()) {
        m_whyNot = QStringLiteral("no udev daemon runs and none is installed (package udev)");
        return;
    }
    for (const QString &folder : DaemonFolders) {
        if (!QFileInfo::exists(folder))
            m_madeFolders.append(folder);
    }
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    m_daemon.start(program, {});
    m_ownDaemon = m_daemon.waitForStarted(10000);
    QElapsedTimer clock;
    clock.start();
    while (!answers() && clock.elapsed() < 10000)
        QThread::msleep(100);
    // A daemon that ended at once found another one starting beside it.
    if (m_daemon.state() != QProcess::Running)
        m_ownDaemon = false;
    if (!answers())
        m_whyNot = QStringLiteral("the udev daemon started for the run does not answer");
}

UdevForRun::~UdevForRun()
{
    stopOwnDaemon();
}

bool UdevForRun::isReady() const
{
    return m_whyNot.isEmpty();
}

QString UdevForRun::whyNot() const
{
    return m_whyNot;
}

bool UdevForRun::announce(const QString &device)
{
    return runUdevadm({QStringLiteral("trigger"), QStringLiteral("--action=add"), QStringLiteral("--settle"), device})
        && runUdevadm({QStringLiteral("settle"), QStringLiteral("--timeout=30")});
}

void UdevForRun::forget(const QString &device)
{
    runUdevadm({QStringLiteral("settle"), QStringLiteral("--timeout=30")});
    if (m_ownDaemon)
        runUdevadm({QStringLiteral("trigger"), QStringLiteral("--action=remove"), QStringLiteral("--settle"), device});
}

bool UdevForRun::answers() const
{
    return runUdevadm({QStringLiteral("control"), QStringLiteral("--ping"), QStringLiteral("--timeout=2")});
}

void UdevForRun::stopOwnDaemon()
{
    if (!m_ownDaemon)
        return;
    m_ownDaemon = false;
    if (m_daemon.state() != QProcess::Running)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(10000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(10000);
    }
    // The database and the control socket would make other programs wait
    // for a daemon that no longer runs. Naming folders are removed only
    // when they are empty again.
    for (const QString &folder : qAsConst(m_madeFolders)) {
        if (folder == QLatin1String("/run/udev"))
            QDir(folder).removeRecursively();
        else
            QDir().rmdir(folder);
    }
}
