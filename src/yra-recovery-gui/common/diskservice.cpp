/*
 * Finds a block device by file-system UUID. It walks the disk manager's device paths in order and
 * makes a device object for each. Objects that do not match are freed as the loop moves on.
 */
#include "diskservice.h"

#include "vblockdevice.h"
#include "vdiskmanager.h"

namespace DiskService {

std::unique_ptr<VBlockDevice> blockDeviceOfUuid(const QString &uuid)
{
    const QStringList paths = VDiskManager::blockDevices();
    for (const QString &path : paths) {
        std::unique_ptr<VBlockDevice> device(VDiskManager::createBlockDevice(path));
        // This is an exact, case-sensitive comparison. The first match wins even if later devices
        // share the UUID.
        if (device->idUUID() == uuid)
            return device;
    }
    return nullptr;
}

} // namespace DiskService
