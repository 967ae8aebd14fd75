/*
 * Checks and runs the deletion of one backup directory. remove() sorts a record into a clone
 * image, a system backup or neither, and looks up the mount point of its device. It then hands a
 * directory and a top to removeBelow(), which checks both and only then fills m_program and
 * m_arguments and starts the thread. doResult() turns rm's exit into success() or error(). Every
 * refusal goes through refuse(), which logs and emits error() at once.
 */
#include "removetask.h"

#include "device.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>

namespace {

// A path written by the daemon must be absolute and must not climb.
bool isPlainAbsolutePath(const QString &path)
{
    // A relative path is refused before anything is joined to a mount point.
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "/" alone yields no parts and is refused. Only a whole ".." part counts, so a name like
    // "a..b" passes.
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}

bool isStrictlyBelow(const QString &path, const QString &top)
{
    // The added slash keeps a sibling with a longer name out. Below "/media/disk" the prefix is
    // "/media/disk/", so "/media/disk2" fails, and a path equal to the prefix fails on its length.
    const QString prefix = top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/');
    return path.startsWith(prefix) && path.size() > prefix.size();
}

} // namespace

RemoveTask::RemoveTask()
{
    // What rm prints is handed on as the reason of a failure: the user reads
    // it, in the user's language.
    m_outputIsParsed = false;
}

RemoveTask::~RemoveTask() = default;

bool RemoveTask::buildArgumentsForBackup()
{
    return true;
}

bool RemoveTask::buildArgumentsForRestore(const QString &)
{
    return true;
}

ErrorCode RemoveTask::remove(const BackupInfo &info)
{
    // A second removal while rm still runs is answered with error(), yet returns NoError because a
    // signal did follow.
    if (isRunning()) {
        refuse(QStringLiteral("a removal is still running"));
        return NoError;
    }
    setRetryCount(1);
    // Clone images are sorted out before recoveryType is looked at, so a clone record never takes
    // the system-backup path.
    if (info.operateType == 10)
        return removeCloneBackup(info);

    m_backupInfo = info;
    // A record that is neither kind returns here with no signal at all.
    if (info.recoveryType != 0)
        return NoError;
    if (info.backupDevUUID.isEmpty()) {
        qCritical() << "error: backupDevUUID isEmpty";
        return EmptyDeviceUuid;
    }
    QString mountPoint;
    if (!Device::getMountPointByUUID(info.backupDevUUID, mountPoint)) {
        qCritical() << "getMountPointByUUID failed, backupDevUUID = " << info.backupDevUUID;
        return NoMountPoint;
    }
    if (!isPlainAbsolutePath(info.backupPath)) {
        refuse(QStringLiteral("backup path \"%1\" is not a plain absolute path").arg(info.backupPath));
        return NoError;
    }

    // The backup is the directory that holds backupPath.
    QDir directory(mountPoint + info.backupPath);
    // Example: mount point "/media/u/disk" and backupPath "/bk/sys/1/info" give
    // "/media/u/disk/bk/sys/1/info", and cdUp() leaves "/media/u/disk/bk/sys/1", the directory rm
    // removes.
    directory.cdUp();
    // A system backup that is already gone counts as removed.
    removeBelow(directory.absolutePath(), mountPoint, true);
    return NoError;
}

ErrorCode RemoveTask::removeCloneBackup(const BackupInfo &info)
{
    if (isRunning()) {
        refuse(QStringLiteral("a removal is still running"));
        return NoError;
    }
    if (!isPlainAbsolutePath(info.backupPath)) {
        refuse(QStringLiteral("backup path \"%1\" is not a plain absolute path").arg(info.backupPath));
        return NoError;
    }
    QString top = QStringLiteral("/");
    if (info.backupDeviceRemovable) {
        // An empty UUID is refused before any lookup. A failed lookup leaves no mount point to
        // confine the path to.
        if (info.backupDevUUID.isEmpty() || !Device::getMountPointByUUID(info.backupDevUUID, top)) {
            refuse(QStringLiteral("removable device %1 is not mounted").arg(info.backupDevUUID));
            return NoError;
        }
        // backupPath begins with "/", so it joins the mount point directly: "/media/u/usb" and
        // "/clone/img" give "/media/u/usb/clone/img". A missing clone directory is refused rather
        // than reported as success.
        removeBelow(top + info.backupPath, top, false);
        return NoError;
    }
    // On a fixed device backupPath already starts at "/", and the guard keeps only "/" itself out.
    removeBelow(info.backupPath, top, false);
    return NoError;
}

void RemoveTask::removeBelow(const QString &directory, const QString &mountPoint, bool goneIsSuccess)
{
    if (!QFileInfo(directory).isDir()) {
        if (goneIsSuccess) {
            Q_EMIT success(QJsonObject());
            return;
        }
        refuse(QStringLiteral("%1 is no directory, nothing was removed").arg(directory));
        return;
    }

    // Both sides are made canonical, so symbolic links in either are followed before the
    // comparison. canonicalFilePath() gives an empty text for a mount point that does not exist,
    // which is refused below.
    const QString target = QFileInfo(directory).canonicalFilePath();
    const QString top = QFileInfo(mountPoint).canonicalFilePath();
    if (top.isEmpty() || !isStrictlyBelow(target, top)) {
        refuse(QStringLiteral("%1 does not lie below %2").arg(directory, mountPoint));
        return;
    }

    m_program = QStringLiteral("rm");
    // Only the canonical path reaches rm, never the text from the record.
    m_arguments = QStringList{QStringLiteral("-rf"), target};
    start(QThread::InheritPriority);
}

void RemoveTask::refuse(const QString &reason)
{
    qCritical() << "RemoveTask refused:" << reason;
    Q_EMIT error(QJsonObject{{QStringLiteral("errMsg"), reason}});
}

void RemoveTask::doResult()
{
    const QString errText = standardErrorText();
    // A nonzero exit code and an abnormal exit both count as failure.
    if (m_process->exitCode() != 0 || m_process->exitStatus() != QProcess::NormalExit) {
        qCritical() << "RemoveTask::run, errCode = " << m_process->exitCode() << ", pError: "
                    << QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(m_process->error())
                    << ", errStr: " << m_process->errorString();
        qCritical() << errText;
        // The collected output becomes the user's reason. When it is empty, a text naming rm's
        // exit code is used instead.
        QString reason = QString::fromUtf8(takeOutput()).trimmed();
        if (reason.isEmpty())
            reason = QStringLiteral("rm failed with exit code %1").arg(m_process->exitCode());
        Q_EMIT error(QJsonObject{{QStringLiteral("errMsg"), reason}});
        return;
    }
    Q_EMIT success(QJsonObject());
}
