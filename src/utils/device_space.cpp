// Where a given amount of data fits, and the used and free sizes as text.

#include "device.h"

#include "constants.h"

#include <algorithm>

namespace {

// When null, isReadOnly falls back to Device::isReadOnlyDir.
Device::ReadOnlyDirTest readOnlyDirTest = nullptr;

bool isReadOnly(const QString &dir)
{
    return readOnlyDirTest ? readOnlyDirTest(dir) : Device::isReadOnlyDir(dir);
}

// The places found, best kind first.
struct Candidates
{
    // Field order matches the order best() tries them.
    QString fixedMedia;             // writable, under /media/, no blank
    QString outsideMediaWithBlank;
    QString fixedMediaWithBlank;
    QString removableMedia;
    QString removableMediaWithBlank;

    // Devices arrive sorted with greaterByFsAvail, so each slot keeps the first qualifying mount
    // point in that order.
    static void keepFirst(QString &slot, const QString &mountPoint)
    {
        if (slot.isEmpty())
            slot = mountPoint;
    }

    QString best() const
    {
        for (const QString *slot : {&fixedMedia, &outsideMediaWithBlank, &fixedMediaWithBlank, &removableMedia,
                                    &removableMediaWithBlank}) {
            if (!slot->isEmpty())
                return *slot;
        }
        return QString();
    }
};

// Zero bytes gives an empty string rather than "0.0 GB". Other values show one decimal.
QString gibText(quint64 bytes)
{
    return bytes == 0 ? QString() : QString::asprintf("%.1f GB", static_cast<double>(bytes) / GIB_BYTES);
}

} // namespace

void Device::setReadOnlyDirTest(ReadOnlyDirTest test)
{
    readOnlyDirTest = test;
}

// Skips devices short of need + reserve, of unchecked file system types, unmounted, or removable
// when not allowed. Read-only is tested only under /media/.
bool Device::findMountPointForSpace(quint64 need, QString &mountPoint, quint64 reserve, bool allowRemovable)
{
    mountPoint.clear();
    DeviceInfoList devices = getDeviceInfoList();
    std::sort(devices.begin(), devices.end(), greaterByFsAvail);

    Candidates candidates;
    for (const QSharedPointer<DeviceInfo> &device : std::as_const(devices)) {
        if (need + reserve > device->fsAvail || !isSpaceCheckFsType(device->fsType))
            continue;
        if (device->hotplug && !allowRemovable)
            continue;
        // A file system that is not mounted is no place to write to.
        const QString &place = device->mountPoint;
        if (place.isEmpty())
            continue;
        const bool blank = place.contains(QLatin1Char(' '));
        if (place.startsWith(QLatin1String("/media/"))) {
            if (isReadOnly(place))
                continue;
            if (device->hotplug)
                Candidates::keepFirst(blank ? candidates.removableMediaWithBlank : candidates.removableMedia, place);
            else
                Candidates::keepFirst(blank ? candidates.fixedMediaWithBlank : candidates.fixedMedia, place);
        } else if (!blank) {
            // The first mount point outside /media/ with no blank wins at once, ahead of every
            // candidate; "/" and "/boot" are never chosen.
            if (place != QLatin1String("/") && place != QLatin1String("/boot")) {
                mountPoint = place;
                return true;
            }
        } else {
            Candidates::keepFirst(candidates.outsideMediaWithBlank, place);
        }
    }
    mountPoint = candidates.best();
    return !mountPoint.isEmpty();
}

QString Device::usedSizeText() const
{
    // Without device info both texts are empty.
    return m_info ? gibText(m_info->fsUsed) : QString();
}

QString Device::availableSizeText() const
{
    return m_info ? gibText(m_info->fsAvail) : QString();
}
