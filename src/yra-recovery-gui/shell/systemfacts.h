#pragma once

/// What module set-up learns of the machine and hands to the modules.
struct SystemFacts
{
    bool securityEnhance = false;   ///< SELinux enabled and enforcing
    bool deviceRelease = false;     ///< the desktop edition file names the device edition
    bool lvmOnCrypt = false;        ///< a logical volume on an encrypted device
    bool encryptedPartition = false;///< an encrypted system partition
    bool encryptedOrLvm = false;    ///< a system partition encrypted or on a logical volume
    bool supportV20 = false;        ///< the V20 backup and restore paths are available
};
