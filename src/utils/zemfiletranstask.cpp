/*
 * Runs an image transfer on a worker thread in two program stages that share one loop device and a
 * set of derived paths. doTrans derives the raw image, squashfs image and mount directory paths,
 * then starts the thread; run prepares the current stage before AsyncTask::run executes its
 * program. Stage 0 allocates a raw image, attaches it to the loop device, formats it and runs the
 * clone program on the archive and the loop device. Stage 1 mounts the loop device's partitions
 * and compresses them with mksquashfs. After each thread finish, taskFinishedSlot starts stage 1,
 * cleans up and emits error, or replaces the raw image with the squashfs image and emits success;
 * meanwhile a one-second timer turns program output into progress, 0 to 50 for the clone and 50 to
 * 100 for mksquashfs.
 */
#include "zemfiletranstask.h"

#include "process.h"
#include "squashfstask.h"
#include "utils.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString CloneProgressMarker = QStringLiteral("total progress:");
// Number of the most recent output characters kept for error messages.
const int OutputTailSize = 4096;

QString commandText(const QString &program, const QStringList &arguments)
{
    return (QStringList{program} + arguments).join(QLatin1Char(' '));
}

// The text before the last "." of @p path.
QString withoutSuffix(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // "/d/sys.zem.img" gives "/d/sys.zem"; a path with no dot is returned whole.
    return dot < 0 ? path : path.left(dot);
}

QString unquoted(const QString &path)
{
    // Quotes are stripped only from paths that contain a blank: "\"/data/my dir\"" becomes
    // /data/my dir, while a quoted path without blanks keeps its quotes.
    if (!path.contains(QLatin1Char(' ')))
        return path;
    QString plain = path;
    plain.remove(QLatin1Char('"'));
    return plain;
}

// The first lsblk record whose @p key holds @p value.
QJsonObject findDevice(const QJsonArray &devices, const QString &key, const QString &value)
{
    for (const QJsonValue &device : devices) {
        // Values are compared exactly as strings. No match gives an empty object, which callers
        // test with isEmpty.
        if (device.toObject().value(key).toString() == value)
            return device.toObject();
    }
    return {};
}

// (depth, text) pairs ordered by the number of "/" in their path.
using DepthRecord = QPair<int, QString>;

void sortByDepth(QList<DepthRecord> &records, bool deepestFirst)
{
    // stable_sort keeps records of equal depth in their input order.
    std::stable_sort(records.begin(), records.end(), [deepestFirst](const DepthRecord &a, const DepthRecord &b) {
        return deepestFirst ? a.first > b.first : a.first < b.first;
    });
}

} // namespace

ZemFileTransTask::ZemFileTransTask()
    : m_timer(new QTimer(this))
{
    // The timer polls output once doTrans starts it. Each thread finish, in either stage, reaches
    // taskFinishedSlot.
    connect(m_timer, &QTimer::timeout, this, &ZemFileTransTask::readResultSlot);
    connect(this, &QThread::finished, this, &ZemFileTransTask::taskFinishedSlot);
}

ZemFileTransTask::~ZemFileTransTask() = default;

bool ZemFileTransTask::buildArgumentsForBackup()
{
    // Stage 0 prepares the raw image and loop device, and stage 1 mounts its partitions; run calls
    // this on the worker thread.
    return m_isSquashfsStage == 0 ? beforeReadZemFile() : beforeSquashfsImgFile();
}

bool ZemFileTransTask::buildArgumentsForRestore(const QString &)
{
    return true;
}

bool ZemFileTransTask::doTrans(const QString &zemFile, const QString &destPath, const QString &loopDev)
{
    // Only one transfer runs at a time: while one is running, the call is rejected with an error
    // signal and the current state is kept.
    if (isRunning()) {
        Q_EMIT error({{QStringLiteral("errMsg"), QStringLiteral("An image transfer is still running")}});
        return false;
    }
    if (!QFileInfo::exists(zemFile)) {
        const QString errMsg = QStringLiteral("Other restore file : ") + zemFile + QStringLiteral(" do not exists ");
        Q_EMIT error({{QStringLiteral("errMsg"), errMsg}});
        return false;
    }
    m_destPath = destPath;
    m_zemFile = zemFile;

    // Paths are built from the unquoted directory, while m_destPath keeps the caller's form for
    // the success reply.
    const QString dir = unquoted(destPath);
    if (dir != destPath)
        qInfo() << "doTrans destPathTmp = " << dir;
    // Archive /x/sys.zem and directory /d give /d/sys.zem.img, /d/sys.zem.squashfs and the mount
    // directory /d/sys.zemloop.
    m_imgFile = dir + QLatin1Char('/') + zemFile.mid(zemFile.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral(".img");
    m_squashfsImgFile = withoutSuffix(m_imgFile) + QStringLiteral(".squashfs");
    m_loopDevMountPath = withoutSuffix(m_imgFile) + QStringLiteral("loop");
    m_loopDev = loopDev;
    qInfo() << "doTrans zemFile = " << zemFile << ", destPath = " << destPath << ", m_imgFile = " << m_imgFile;
    qInfo() << "doTrans m_squashfsImgFile = " << m_squashfsImgFile << ", m_loopDevMountPath = " << m_loopDevMountPath;

    // Every per-transfer flag is reset so nothing left from an earlier transfer decides this one,
    // and takeOutput discards output still buffered.
    m_progress = 1;
    m_isSquashfsStage = 0;
    m_prepared = false;
    m_loopAttached = false;
    m_answered = false;
    m_stepError.clear();
    m_outputTail.clear();
    takeOutput();

    m_program = QStringLiteral("sudo");
    m_arguments = QStringList{QStringLiteral("corvel-clone"), QStringLiteral("--tui"), m_zemFile, m_loopDev};
    // The result arrives later through success or error; returning true only means the transfer
    // started.
    m_timer->start(1000);
    start(QThread::InheritPriority);
    return true;
}

int ZemFileTransTask::cloneProgress(const QString &text, int current)
{
    // Without the marker, the previous progress stands. With it, the number up to "----", blanks
    // removed, is halved: "total progress: 63.5 ----" gives 31. A marker followed by text that is
    // not a number gives 0.
    const int marker = text.indexOf(CloneProgressMarker);
    if (marker < 0)
        return current;
    QString part = text.mid(marker + CloneProgressMarker.size());
    const int end = part.indexOf(QLatin1String("----"));
    if (end >= 0)
        part = part.left(end);
    part.remove(QLatin1Char(' '));
    qInfo() << "Other restore cmd out : " << part;
    bool ok = false;
    const double value = part.trimmed().toDouble(&ok);
    return ok ? int(value) / 2 : 0;
}

int ZemFileTransTask::squashfsProgress(const QString &text, int current)
{
    // Without "]", the previous progress stands; otherwise the result is half the parsed value
    // plus 50, so 40 gives 70.
    if (!text.contains(QLatin1Char(']')))
        return current;
    // mksquashfs's progress bar, read as the squashfs task reads it.
    return SquashfsTask::parseProgress(text, 0) / 2 + 50;
}

void ZemFileTransTask::readResultSlot()
{
    if (!hasProcess()) {
        qInfo() << "process is : not";
        return;
    }
    const QString text = QString::fromUtf8(takeOutput());
    keepOutputTail(text);
    // Each tick consumes the buffered output, so only text produced since the last tick is parsed.
    m_progress = m_isSquashfsStage ? squashfsProgress(text, m_progress) : cloneProgress(text, m_progress);
    Q_EMIT progressChanged({{QStringLiteral("progress"), m_progress}});
}

void ZemFileTransTask::readStandardOutput()
{
    AsyncTask::readStandardOutput();
}

void ZemFileTransTask::readAllStandardError()
{
    AsyncTask::readAllStandardError();
}

void ZemFileTransTask::run()
{
    // Each stage prepares its device on this thread before its program
    // runs; a stage that could not be prepared runs nothing.
    m_prepared = buildArgumentsForBackup();
    if (m_prepared)
        AsyncTask::run();
}

void ZemFileTransTask::doResult()
{
    m_exitCode = m_process->exitCode();
    m_exitStatus = m_process->exitStatus();
    m_startFailed = m_process->error() == QProcess::FailedToStart;
}

void ZemFileTransTask::taskFinishedSlot()
{
    // Once a success or error has been sent, later finishes are ignored.
    if (m_answered)
        return;
    keepOutputTail(QString::fromUtf8(takeOutput()));
    // A program that could not start, crashed or exited with a non-zero code counts as failed.
    const bool programFailed = m_startFailed || m_exitStatus != QProcess::NormalExit || m_exitCode != 0;

    if (m_isSquashfsStage == 0) {
        if (!m_prepared || programFailed) {
            // A failed preparation reports the step's own message; a failed clone reports its exit
            // code and last output line.
            const QString errMsg = !m_prepared
                ? m_stepError
                : QStringLiteral("Other restore corvel-clone error cmd : corvel-clone --tui %1 %2 exitCode : %3 err : %4")
                      .arg(m_zemFile, m_loopDev)
                      .arg(m_exitCode)
                      .arg(lastOutputLine());
            // The raw image holds no whole copy: it goes once no device
            // uses it.
            const bool released = !m_loopAttached || releaseLoopDevice();
            // The raw image is removed only if this task created it and the loop device is free; a
            // failed release keeps the file.
            if (released && m_imgCreated)
                runStep(QStringLiteral("taskFinishedSlot"), QStringLiteral("rm"), {QStringLiteral("-f"), m_imgFile});
            fail(errMsg);
            return;
        }
        // A successful clone goes on to stage 1 on the same thread object.
        startSquashfsStage();
        return;
    }

    m_timer->stop();
    m_progress = 100;
    if (!m_prepared) {
        const QString errMsg = m_stepError;
        // A failed stage 1 preparation first undoes the mounts made so far and detaches the loop
        // device, then reports the error.
        releaseLoopDevice();
        fail(errMsg);
        return;
    }
    if (programFailed) {
        const QString errMsg = QStringLiteral("mksquashfs %1 %2 failed, exitCode : %3 err : %4")
                                   .arg(m_loopDevMountPath, m_squashfsImgFile)
                                   .arg(m_exitCode)
                                   .arg(lastOutputLine());
        releaseLoopDevice();
        // A partial squashfs image is deleted, while the raw image stays in place.
        runStep(QStringLiteral("taskFinishedSlot"), QStringLiteral("rm"), {QStringLiteral("-f"), m_squashfsImgFile});
        fail(errMsg);
        return;
    }
    if (!afterSquashfsImgFile()) {
        fail(m_stepError);
        return;
    }
    m_answered = true;
    // The reply path is quoted when the destination contains a blank, matching the caller's form.
    const QString imgFilPath = m_destPath.contains(QLatin1Char(' ')) ? QStringLiteral("\"%1\"").arg(m_imgFile)
                                                                      : m_imgFile;
    Q_EMIT success({{QStringLiteral("progress"), 100}, {QStringLiteral("imgFilPath"), imgFilPath}});
}

void ZemFileTransTask::startSquashfsStage()
{
    // Set before start so that run prepares stage 1 and timer ticks read the output as mksquashfs
    // progress.
    m_isSquashfsStage = 1;
    const int cpu = Utils::getCpuCount();
    qInfo() << "ZemFileTransTask::taskFinishedSlot, m_loopDevMountPath = " << m_loopDevMountPath;
    qInfo() << "ZemFileTransTask::taskFinishedSlot, m_squashfsImgFile = " << m_squashfsImgFile;
    qInfo() << "destPath = " << unquoted(m_destPath) << ", loopPath = " << m_loopDevMountPath
            << ", squashfsImgFile = " << m_squashfsImgFile;
    // One processor is left free when there are several: 8 processors give -processors 7, and 1
    // gives 1.
    m_program = QStringLiteral("mksquashfs");
    // "-noappend": a file left at the squashfs path is replaced, never
    // extended with this image.
    m_arguments = QStringList{m_loopDevMountPath,
                              m_squashfsImgFile,
                              QStringLiteral("-processors"),
                              QString::number(cpu > 1 ? cpu - 1 : cpu),
                              QStringLiteral("-mem"),
                              QStringLiteral("512M"),
                              QStringLiteral("-noappend")};
    // Restarts the same thread; its finish returns to taskFinishedSlot with m_isSquashfsStage set
    // to 1.
    start(QThread::InheritPriority);
}

void ZemFileTransTask::fail(const QString &errMsg)
{
    m_timer->stop();
    m_progress = 100;
    // Marks the transfer answered so a later finish emits nothing more.
    m_answered = true;
    Q_EMIT error({{QStringLiteral("progress"), 100}, {QStringLiteral("errMsg"), errMsg}});
}

void ZemFileTransTask::keepOutputTail(const QString &text)
{
    m_outputTail = QString(m_outputTail + text).right(OutputTailSize);
}

QString ZemFileTransTask::lastOutputLine() const
{
    // Lines are split at CR as well as LF, so each redraw of a progress line counts as a line. The
    // last non-blank line is returned, or an empty string.
    const QStringList lines = m_outputTail.split(QRegularExpression(QStringLiteral("[\\r\\n]")), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    }
    return QString();
}

bool ZemFileTransTask::runStep(const QString &function, const QString &program, const QStringList &arguments)
{
    QString out;
    QString err;
    if (Process::spawnCmd(program, arguments, out, err))
        return true;
    // The message names the calling step, the command and its error, and stays in m_stepError for
    // the error reply.
    m_stepError = function + QStringLiteral(" error ! cmd : ") + commandText(program, arguments)
        + QStringLiteral(" err : ") + err;
    qWarning().noquote() << m_stepError;
    return false;
}

bool ZemFileTransTask::beforeReadZemFile()
{
    const QString function = QStringLiteral("beforeReadZemFile");
    // Reset first, so a failure before or in fallocate leaves no file for the cleanup to delete.
    m_imgCreated = false;
    QJsonObject json;
    QString err;
    if (!Utils::getZemFileTotalSize(m_zemFile, json, err)) {
        m_stepError = QStringLiteral("beforeReadZemFile error getZemFileJsonInfo failed ! err : ") + err;
        qWarning().noquote() << m_stepError;
        return false;
    }
    const quint64 size = json.value(QStringLiteral("totalSize")).toVariant().toULongLong();
    qInfo() << "filesize is : " << Utils::formatBytes(size);

    // The raw image is sized to the archive's recorded total size in bytes.
    if (!runStep(function, QStringLiteral("fallocate"), {QStringLiteral("-l"), QString::number(size), m_imgFile}))
        return false;
    m_imgCreated = true;

    // The device must be backed by this task's image before anything
    // writes to it: a device that losetup could not attach may belong to
    // someone else.
    QString out;
    // A losetup failure is only logged; the ownership check below decides whether preparation
    // continues.
    if (!Process::spawnCmd(QStringLiteral("losetup"), {m_loopDev, m_imgFile}, out, err))
        qWarning() << "beforeReadZemFile losetup" << m_loopDev << m_imgFile << "failed:" << err;
    if (!isLoopDeviceOurs()) {
        m_stepError = QStringLiteral("beforeReadZemFile error ! %1 is not attached to %2").arg(m_loopDev, m_imgFile);
        qWarning().noquote() << m_stepError;
        return false;
    }
    m_loopAttached = true;

    const QJsonArray parts = json.value(QStringLiteral("childrenPartList")).toArray();
    if (parts.size() == 1) {
        QString program;
        QStringList arguments;
        if (!Utils::getFormatPartitionCmd(QString(), parts.first().toObject().value(QStringLiteral("fsTypeName")).toString(),
                                          m_loopDev, program, arguments, err)) {
            m_stepError = QStringLiteral("beforeReadZemFile error ! getFormatPartitionCmd err : ") + err;
            qWarning().noquote() << m_stepError;
            return false;
        }
    }
    // The whole loop device is formatted as ext4 with -F, whatever the partition list holds.
    return runStep(function, QStringLiteral("mkfs.ext4"), {QStringLiteral("-F"), m_loopDev});
}

bool ZemFileTransTask::isLoopDeviceOurs()
{
    QString out;
    QString err;
    if (!Process::spawnCmd(QStringLiteral("losetup"),
                           {QStringLiteral("--noheadings"), QStringLiteral("--output"), QStringLiteral("BACK-FILE"),
                            m_loopDev},
                           out, err))
        return false;
    // canonicalFilePath is empty for a missing file, so a backing path that does not resolve never
    // matches.
    const QString backing = QFileInfo(out.trimmed()).canonicalFilePath();
    return !backing.isEmpty() && backing == QFileInfo(m_imgFile).canonicalFilePath();
}

bool ZemFileTransTask::beforeSquashfsImgFile()
{
    const QString function = QStringLiteral("beforeSquashfsImgFile");
    QJsonObject json;
    QString err;
    if (!Utils::getZemFileTotalSize(m_zemFile, json, err)) {
        m_stepError = QStringLiteral("beforeSquashfsImgFile error getZemFileJsonInfo failed ! err : ") + err;
        qWarning().noquote() << m_stepError;
        return false;
    }
    QJsonArray devices;
    if (!Utils::getLsblkJsonReturn({QStringLiteral("-lpOJ")}, devices, err)) {
        m_stepError = QStringLiteral("beforeSquashfsImgFile error getLsblkJsonReturn failed ! err : ") + err;
        qWarning().noquote() << m_stepError;
        return false;
    }

    QList<DepthRecord> records;
    const QJsonArray parts = json.value(QStringLiteral("childrenPartList")).toArray();
    for (const QJsonValue &value : parts) {
        const QJsonObject part = value.toObject();
        const QString name = part.value(QStringLiteral("name")).toString();
        // Each archive partition must exist among the system's devices under the same name, or
        // preparation fails.
        const QJsonObject sysPart = findDevice(devices, QStringLiteral("name"), name);
        if (sysPart.isEmpty()) {
            m_stepError = QStringLiteral("beforeSquashfsImgFile error ! get mountpoint key value failed");
            qWarning().noquote() << m_stepError;
            return false;
        }
        // Swap partitions are neither mounted nor compressed.
        if (sysPart.value(QStringLiteral("fstype")).toString().contains(QLatin1String("swap")))
            continue;
        QString mountPoint = sysPart.value(QStringLiteral("mountpoint")).toString();
        if (mountPoint.isEmpty())
            mountPoint = QStringLiteral("/tmpPoint") + name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);

        QJsonObject loopPart;
        for (const QJsonValue &device : devices) {
            const QJsonObject candidate = device.toObject();
            // The loop partition is the unmounted device whose name contains the loop device and
            // whose UUID equals the archive partition's UUID.
            if (candidate.value(QStringLiteral("uuid")).toString() == part.value(QStringLiteral("uuid")).toString()
                && candidate.value(QStringLiteral("mountpoint")).toString().isEmpty()
                && candidate.value(QStringLiteral("name")).toString().contains(m_loopDev)) {
                loopPart = candidate;
                break;
            }
        }
        if (loopPart.isEmpty()) {
            m_stepError = QStringLiteral("beforeSquashfsImgFile error ! get loop dev info  failed");
            qWarning().noquote() << m_stepError;
            return false;
        }
        // The root partition mounts at the mount directory itself, and the others mount below it:
        // /boot gives /d/sys.zemloop/boot, depth 3.
        const QString target =
            mountPoint == QLatin1String("/") ? m_loopDevMountPath : m_loopDevMountPath + mountPoint;
        records.append({int(target.count(QLatin1Char('/'))),
                        loopPart.value(QStringLiteral("name")).toString() + QLatin1Char(';') + target});
    }
    // Shallowest first, so a parent is mounted before anything below it.
    sortByDepth(records, false);

    for (const DepthRecord &record : qAsConst(records)) {
        const int separator = record.second.indexOf(QLatin1Char(';'));
        // Records hold "device;target", split at the first ";".
        const QString device = record.second.left(separator);
        const QString target = record.second.mid(separator + 1);
        if (!runStep(function, QStringLiteral("mkdir"), {QStringLiteral("-p"), target})
            || !runStep(function, QStringLiteral("mount"), {device, target}))
            return false;
    }
    return true;
}

bool ZemFileTransTask::releaseLoopDevice()
{
    const QString function = QStringLiteral("afterSquashfsImgFile");
    QJsonArray devices;
    QString err;
    // Lists only the loop device and its partitions.
    if (!Utils::getLsblkJsonReturn({m_loopDev, QStringLiteral("-lpOJ")}, devices, err)) {
        m_stepError = QStringLiteral("afterSquashfsImgFile error ! getLsblkJsonReturn failed err : ") + err;
        qWarning().noquote() << m_stepError;
        return false;
    }
    QList<DepthRecord> mounts;
    for (const QJsonValue &device : qAsConst(devices)) {
        const QString mountPoint = device.toObject().value(QStringLiteral("mountpoint")).toString();
        if (!mountPoint.isEmpty())
            mounts.append({int(mountPoint.count(QLatin1Char('/'))), mountPoint});
    }
    // Deepest first, so a nested mount is unmounted before its parent.
    sortByDepth(mounts, true);

    // Each step needs the one before: a directory that is still mounted is
    // never removed, a device still in use never detached.
    for (const DepthRecord &mount : qAsConst(mounts)) {
        if (!runStep(function, QStringLiteral("umount"), {mount.second}))
            return false;
    }
    if (!runStep(function, QStringLiteral("losetup"), {QStringLiteral("-d"), m_loopDev}))
        return false;
    m_loopAttached = false;
    // --one-file-system keeps rm from removing anything on another file system still mounted below
    // the directory.
    if (!runStep(function, QStringLiteral("rm"),
                 {QStringLiteral("-rf"), QStringLiteral("--one-file-system"), m_loopDevMountPath}))
        return false;
    m_loopDevMountPath.clear();
    return true;
}

bool ZemFileTransTask::afterSquashfsImgFile()
{
    // The mounts must be gone and the device detached before the image files are touched.
    if (!releaseLoopDevice())
        return false;
    // An exit code of 0 from mksquashfs is not enough: the output file must also exist.
    if (!QFileInfo(m_squashfsImgFile).isFile()) {
        m_stepError = QStringLiteral("afterSquashfsImgFile error ! the squashfs image %1 is missing").arg(m_squashfsImgFile);
        qWarning().noquote() << m_stepError;
        return false;
    }
    // One rename replaces the raw image: it is never gone without the
    // squashfs image in its place.
    return runStep(QStringLiteral("afterSquashfsImgFile"), QStringLiteral("mv"),
                   {QStringLiteral("-f"), QStringLiteral("-T"), m_squashfsImgFile, m_imgFile});
}
