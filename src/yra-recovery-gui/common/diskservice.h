#pragma once

#include <QString>

#include <memory>

class VBlockDevice;

namespace DiskService {

/// The first block device, in the disk service's order, whose file system
/// has exactly the UUID @p uuid; null when none has it or the service is
/// missing.
std::unique_ptr<VBlockDevice> blockDeviceOfUuid(const QString &uuid);

} // namespace DiskService
