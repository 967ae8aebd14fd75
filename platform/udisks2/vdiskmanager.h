#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class VBlockDevice;

/**
 * The block devices that the disk service UDisks2 knows, on the system bus.
 * All calls are synchronous.
 */
class VDiskManager : public QObject
{
    Q_OBJECT

public:
    explicit VDiskManager(QObject *parent = nullptr);

    /// The object paths of all block devices; empty when the service is missing.
    static QStringList blockDevices(const QVariantMap &options = {});
    /// A new object for the device at @p path; the caller owns it.
    static VBlockDevice *createBlockDevice(const QString &path, QObject *parent = nullptr);
};
