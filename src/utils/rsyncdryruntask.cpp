/*
 * Turns rsync's dry-run statistics into a free-space verdict. readStandardOutput() scans each line
 * for the "Total transferred file size:" summary and passes its byte count to sendSpace().
 * sendSpace() adds the margin and compares against the partition's free bytes from
 * getPartitionSpace(). doResult() then only removes the dry run's working directory.
 */
#include "rsyncdryruntask.h"

#include "device.h"
#include "process.h"

#include <QDebug>

namespace {

// 300 MiB, that is 314,572,800 bytes.
constexpr double SpaceMargin = 1048576.0 * 300; // bytes kept free beyond the copy
const QLatin1String DryRunLeaf("/localhost");

} // namespace

RsyncDryRunTask::RsyncDryRunTask(bool withoutTick)
    : RsyncTask(withoutTick)
{
}

RsyncDryRunTask::~RsyncDryRunTask() = default;

void RsyncDryRunTask::setDestUUID(const QString &uuid)
{
    m_destUUID = uuid;
}

void RsyncDryRunTask::readStandardOutput()
{
    while (canReadOutputLine()) {
        // rsync separates updates of one line with carriage returns, so each piece is examined on
        // its own.
        const QStringList parts =
            QString::fromUtf8(readOutputLine()).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            if (!part.contains(QLatin1String("Total transferred file size:")))
                continue;
            const QStringList fields =
                QString(part).remove(QLatin1Char(',')).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() >= 5) {
                sendSpace(fields.at(4).toULongLong());
                return;
            }
        }
    }
}

void RsyncDryRunTask::sendSpace(quint64 total)
{
    // Example: a total of 1000 bytes needs 314,573,800 bytes free.
    const quint64 required = quint64(SpaceMargin) + total;
    quint64 available = 0;
    const bool known = getPartitionSpace(available);
    // An unknown partition always answers hasSpace false, with availableBytes "0".
    const bool hasSpace = known && available >= required;
    // Byte counts are sent as text because JSON numbers are doubles and cannot hold every 64-bit
    // value exactly.
    Q_EMIT spaceChanged(QJsonObject{{QStringLiteral("hasSpace"), hasSpace},
                                    {QStringLiteral("requiredBytes"), QString::number(required)},
                                    {QStringLiteral("availableBytes"), QString::number(available)},
                                    {QStringLiteral("totalSizeBytes"), QString::number(total)}});
}

bool RsyncDryRunTask::getPartitionSpace(quint64 &available)
{
    if (m_destUUID.isEmpty()) {
        qWarning() << Q_FUNC_INFO << " m_destUUID is empty!";
        return false;
    }
    const Device device(m_destUUID);
    const QSharedPointer<DeviceInfo> info = device.getDeviceInfo();
    if (!info)
        return false;
    Device::updateSpaceInfo();
    available = info->fsAvail;
    return true;
}

void RsyncDryRunTask::doResult()
{
    // The dry run writes its lists and log beside its "localhost" leaf; any
    // other destination is the caller's own directory and stays.
    if (!m_dest.endsWith(DryRunLeaf) || m_dest.size() <= DryRunLeaf.size()) {
        qWarning() << Q_FUNC_INFO << ", the destination" << m_dest
                   << "does not end in /localhost, nothing is cleaned up";
        return;
    }
    // With the leaf "/localhost" of 10 characters, "/tmp/a/localhost" (16) keeps its first 7:
    // "/tmp/a/". The size check above keeps "/localhost" itself from yielding "/".
    const QString directory = m_dest.left(m_dest.size() - DryRunLeaf.size() + 1);
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("rm"), {QStringLiteral("-rf"), directory}, out, err))
        qWarning() << Q_FUNC_INFO << ", spawnCmd failed, err = " << err;
}
