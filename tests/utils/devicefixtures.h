#pragma once

// Machines as lsblk, dmsetup, smartctl and /dev/mapper describe them, for the
// device layer's tests.

#include "faketools.h"
#include "sysrootfixture.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace DeviceFixtures {

using Values = QList<QPair<QString, QString>>;

/// One line of lsblk's pairs output with every column the device layer asks
/// for, in its order: the given values, RO, HOTPLUG and ROTA "0", MAJ:MIN
/// "0:0" and empty texts elsewhere.
QByteArray lsblkLine(const Values &values);

/// A line for a device with the usual columns set; @p extra adds or
/// overrides columns.
QByteArray device(const QString &name, const QString &kname, const QString &type,
                  const QString &majMin, const QString &pkname, const Values &extra = {});

struct Machine
{
    QByteArray lsblk;
    QByteArray dmsetup;                       ///< output of "dmsetup deps -o blkdevname"
    QList<QPair<QString, QString>> mapperLinks; ///< /dev/mapper name -> kernel name (dm-N)
    QList<QPair<QString, QByteArray>> smartctl; ///< device path -> output; others fail
};

/// sda: EFI, root and swap partitions.
Machine plainDisk();
/// sda: EFI, /boot, and a LUKS partition whose open container holds the LVM
/// volumes root and swap (listed swap first). With @p lsblkNamesParents
/// false lsblk leaves the volumes' PKNAME empty (dmsetup names it).
Machine luksWithLvm(bool lsblkNamesParents = true);
/// sda: /boot and an LVM physical volume holding root and home.
Machine lvmOnPartition();
/// sda: /boot and a LUKS partition whose open container holds root.
Machine openLuksWithoutLvm();
/// nvme0n1 with two partitions, mmcblk0 with one and its boot area.
Machine nvmeAndMmc();
/// sda with root, and two loop devices carrying squashfs images.
Machine loopDevices();
/// sda with root, and the hot-pluggable sdb with one labelled partition.
Machine removableUsb();

/// Serves @p machine: lsblk, dmsetup and smartctl as fake tools, the mapper
/// links (and a "control" node) in the fixture tree.
void install(const Machine &machine, FakeTools &tools, SysRootFixture &tree);

/// The fake tools and the fixture tree of one test, empty or serving a
/// machine. The immutable-system control tool is missing, so a first
/// discovery in the process sees a system that is not immutable.
struct Scene
{
    FakeTools tools;
    SysRootFixture tree;

    Scene();
    explicit Scene(const Machine &machine);
};

} // namespace DeviceFixtures
