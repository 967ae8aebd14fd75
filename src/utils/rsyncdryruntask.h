#pragma once

#include "rsynctask.h"

/**
 * Measures with rsync's dry run how many bytes a backup would transfer and
 * whether the destination partition holds them with a margin of 300 MiB:
 * the answer is spaceChanged(), and nothing else follows. The command lines
 * are RsyncTask's (a dry run unless turned off), without the progress tick.
 *
 * Afterwards the directory that holds the destination is removed, but only
 * when the destination ends in "/localhost", the dry run's own place;
 * otherwise nothing is removed and the log says so.
 */
class RsyncDryRunTask : public RsyncTask
{
    Q_OBJECT

public:
    explicit RsyncDryRunTask(bool withoutTick = true);
    ~RsyncDryRunTask() override;

    void setDestUUID(const QString &uuid);
    /// The free bytes of the destination partition, from the device cache
    /// refreshed by df; false when the partition is unknown.
    bool getPartitionSpace(quint64 &available);
    void sendSpace(quint64 total);

Q_SIGNALS:
    void spaceChanged(QJsonObject space);

public Q_SLOTS:
    void readStandardOutput() override;

protected:
    void doResult() override;

private:
    QString m_destUUID;
};
