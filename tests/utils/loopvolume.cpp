/*
 * Sets up a throwaway ext4 volume on a loop device in ordered steps, and the destructor undoes
 * them in reverse. setUp returns an empty text on success or the reason it stopped. On failure,
 * make resets the pointer, which runs the destructor on the half-built object. m_device and
 * m_mounted are filled in only once their step has succeeded, so teardown detaches and unmounts
 * only what was actually done.
 */
#include "loopvolume.h"

#include "process.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <unistd.h>

namespace {

// 32 MiB, the size the image file is extended to before formatting.
constexpr qint64 ImageBytes = 32 * 1024 * 1024;

// The first line a tool prints, trimmed; empty when it fails.
QString firstLineOf(const QString &program, const QStringList &arguments)
{
    QString out;
    if (!Process::spawnCmd(program, arguments, out))
        return QString();
    // Keeps the text before the first newline, so "/dev/loop3\n" from losetup --show becomes
    // "/dev/loop3".
    return out.section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

std::unique_ptr<LoopVolume> LoopVolume::make(const QString &dir, QString &whyNot)
{
    std::unique_ptr<LoopVolume> volume(new LoopVolume);
    whyNot = volume->setUp(dir);
    if (!whyNot.isEmpty())
        volume.reset();
    return volume;
}

LoopVolume::~LoopVolume()
{
    if (m_mounted) {
        // A program that still looks at the file system keeps it busy for
        // a moment; the last try lets the kernel finish it when it can.
        bool unmounted = false;
        // Up to ten tries, with a 200 ms pause after each failure and about two seconds in all,
        // before falling back to a lazy unmount.
        for (int attempt = 0; attempt < 10 && !unmounted; ++attempt) {
            unmounted = Process::spawnCmd(QStringLiteral("umount"), {m_mountPoint});
            if (!unmounted)
                QThread::msleep(200);
        }
        if (!unmounted)
            Process::spawnCmd(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_mountPoint});
    }
    // m_device is set only after a successful attach, and m_udev exists by then, so forget is
    // called only for a device that announce may have seen.
    if (!m_device.isEmpty()) {
        Process::spawnCmd(QStringLiteral("losetup"), {QStringLiteral("--detach"), m_device});
        m_udev->forget(m_device);
    }
}

QString LoopVolume::device() const
{
    return m_device;
}

QString LoopVolume::mountPoint() const
{
    return m_mountPoint;
}

QString LoopVolume::uuid() const
{
    return m_uuid;
}

QString LoopVolume::setUp(const QString &dir)
{
    if (geteuid() != 0)
        return QStringLiteral("attaching and mounting an image of the test's own needs root");
    for (const char *tool : {"mkfs.ext4", "losetup", "mount", "umount", "lsblk"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("no %1 on this machine").arg(QString::fromLatin1(tool));
    }
    // Checked before anything is created, so a machine without a free loop device is skipped
    // before any file is made.
    if (firstLineOf(QStringLiteral("losetup"), {QStringLiteral("--find")}).isEmpty())
        return QStringLiteral("no free loop device on this machine");
    m_udev = std::make_unique<UdevForRun>();
    if (!m_udev->isReady())
        return m_udev->whyNot();

    m_image = dir + QStringLiteral("/volume.img");
    // The UUID is chosen here and passed to mkfs.ext4 with -U, so lsblk's answer can be compared
    // with it below.
    m_uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QFile image(m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(ImageBytes))
        return QStringLiteral("cannot make the image file %1").arg(m_image);
    image.close();
    // The test's own image file is formatted, never a device.
    if (!Process::spawnCmd(QStringLiteral("mkfs.ext4"),
                           {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-U"), m_uuid, m_image}))
        return QStringLiteral("mkfs.ext4 failed on %1").arg(m_image);

    m_device = firstLineOf(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), m_image});
    if (m_device.isEmpty())
        return QStringLiteral("losetup could not attach %1").arg(m_image);
    if (!m_udev->announce(m_device))
        return QStringLiteral("udev did not take up %1").arg(m_device);
    const QString listed =
        firstLineOf(QStringLiteral("lsblk"), {QStringLiteral("--noheadings"), QStringLiteral("--output"),
                                              QStringLiteral("UUID"), m_device});
    // A mismatch, including an empty answer, shows that lsblk does not yet see the new file
    // system's UUID.
    if (listed != m_uuid)
        return QStringLiteral("lsblk lists no UUID for %1 (udev gave \"%2\")").arg(m_device, listed);

    m_mountPoint = dir + QStringLiteral("/mnt");
    QDir().mkpath(m_mountPoint);
    // m_mounted stays false if mount fails, so the destructor skips umount but still detaches the
    // device.
    m_mounted = Process::spawnCmd(QStringLiteral("mount"),
                                  {QStringLiteral("-t"), QStringLiteral("ext4"), m_device, m_mountPoint});
    if (!m_mounted)
        return QStringLiteral("mount failed for %1").arg(m_device);
    return QString();
}
