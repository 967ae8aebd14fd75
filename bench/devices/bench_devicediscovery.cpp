// Device discovery and classification over synthetic machines of 10, 100
// and 1,000 block devices: the time per device must stay flat as the
// machine grows.
//
// Discovery runs lsblk once, dmsetup once and smartctl once per disk. Here
// they are small stand-ins on PATH that print the synthetic machine, so each
// size is timed twice in alternation: the whole discovery (classification
// and disk tree included) and the bare tool runs on the same data. Their
// difference is the device layer's own work. The disk tree is also timed on
// its own.

#include "device.h"
#include "process.h"
#include "sysroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {

constexpr int GroupSize = 10; // devices per synthetic disk
constexpr int Runs = 7;

// One disk with an EFI and a root partition, a LUKS partition whose open
// container holds three logical volumes, and an LVM partition holding one.
struct Synthetic
{
    QString lsblk;
    QString dmsetup;
    QStringList diskPaths;
    QList<QPair<QString, QString>> mapperLinks; // name -> dm-N
    int devices = 0;

    void add(const QString &name, const QString &kname, const QString &type, const QString &fsType,
             int major, int minor, const QString &pkname, const QString &mountPoint)
    {
        const bool mounted = !mountPoint.isEmpty();
        lsblk += QStringLiteral(
                     "NAME=\"%1\" KNAME=\"%2\" LABEL=\"\" UUID=\"uuid-%2\" TYPE=\"%3\" FSTYPE=\"%4\" "
                     "SIZE=\"107374182400\" FSSIZE=\"%5\" FSUSED=\"%6\" FSAVAIL=\"%6\" LOG-SEC=\"512\" "
                     "PHY-SEC=\"4096\" MOUNTPOINT=\"%7\" MODEL=\"\" RO=\"0\" HOTPLUG=\"0\" "
                     "MAJ:MIN=\"%8:%9\" PARTLABEL=\"\" PARTUUID=\"\" PKNAME=\"%10\" PATH=\"/dev/%1\" "
                     "VENDOR=\"\" SERIAL=\"\" REV=\"\" ROTA=\"0\"\n")
                     .arg(name, kname, type, fsType, mounted ? "104857600000" : "",
                          mounted ? "52428800000" : "", mountPoint)
                     .arg(major)
                     .arg(minor)
                     .arg(pkname);
        ++devices;
    }

    void addMapped(const QString &name, int dm, const QString &type, const QString &fsType,
                   const QString &dependency, const QString &mountPoint)
    {
        const QString kname = QStringLiteral("dm-%1").arg(dm);
        add(name, kname, type, fsType, 254, dm, dependency, mountPoint);
        dmsetup += QStringLiteral("%1: 1 dependencies\t: (%2)\n").arg(name, dependency);
        mapperLinks.append({name, kname});
    }

    void addGroup(int index)
    {
        const QString disk = QStringLiteral("nvme%1n1").arg(index);
        const QString part = disk + QLatin1Char('p');
        const int dm = index * 5;
        add(disk, disk, "disk", "", 259, index * 8, "", "");
        diskPaths.append("/dev/" + disk);
        add(part + "1", part + "1", "part", "vfat", 259, index * 8 + 1, disk, "/boot/efi" + QString::number(index));
        add(part + "2", part + "2", "part", "ext4", 259, index * 8 + 2, disk, "/srv/" + QString::number(index));
        add(part + "3", part + "3", "part", "crypto_LUKS", 259, index * 8 + 3, disk, "");
        addMapped(QStringLiteral("luks-%1").arg(index), dm, "crypt", "LVM2_member", part + "3", "");
        const QString crypt = QStringLiteral("dm-%1").arg(dm);
        addMapped(QStringLiteral("vg%1-swap").arg(index), dm + 1, "lvm", "swap", crypt, "[SWAP]");
        addMapped(QStringLiteral("vg%1-root").arg(index), dm + 2, "lvm", "ext4", crypt, "/" + QString::number(index));
        addMapped(QStringLiteral("vg%1-home").arg(index), dm + 3, "lvm", "xfs", crypt, "/home/" + QString::number(index));
        add(part + "4", part + "4", "part", "LVM2_member", 259, index * 8 + 4, disk, "");
        addMapped(QStringLiteral("data%1-lv").arg(index), dm + 4, "lvm", "ext4", part + "4", "/data/" + QString::number(index));
    }
};

void writeFile(const QString &path, const QString &content, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content.toUtf8());
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The stand-in tools print the machine of the current size; the mapper links
// live in a tree behind the root prefix.
class Stage
{
public:
    Stage()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        writeFile(file("bin/lsblk"), QStringLiteral("#!/bin/sh\nexec cat '%1'\n").arg(file("lsblk.out")), true);
        writeFile(file("bin/dmsetup"), QStringLiteral("#!/bin/sh\nexec cat '%1'\n").arg(file("dmsetup.out")), true);
        // smartctl fails for every disk, so disks keep lsblk's model.
        writeFile(file("bin/smartctl"), QStringLiteral("#!/bin/sh\nexit 1\n"), true);
        writeFile(file("bin/corvel-immutable-ctl"), QStringLiteral("#!/bin/sh\nexit 1\n"), true);
        qputenv("PATH", QFile::encodeName(file("bin")) + ':' + qgetenv("PATH"));
    }

    void show(const Synthetic &machine)
    {
        writeFile(file("lsblk.out"), machine.lsblk);
        writeFile(file("dmsetup.out"), machine.dmsetup);
        const QString root = file(QStringLiteral("root%1").arg(machine.devices));
        QDir().mkpath(root + "/dev/mapper");
        for (const auto &link : machine.mapperLinks) {
            writeFile(root + "/dev/" + link.second, QString());
            QFile::link("../" + link.second, root + "/dev/mapper/" + link.first);
        }
        qputenv(SysRoot::EnvironmentVariable, QFile::encodeName(root));
    }

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// Processor time of this process only: the tools' own work runs in child
// processes and waiting for them costs none, so what remains is the device
// layer's work and the parent's share of starting each child.
qint64 cpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Cost
{
    qint64 wall = 0;
    qint64 cpu = 0;
};

template <typename Work>
Cost timed(Work work)
{
    QElapsedTimer timer;
    const qint64 cpuStart = cpuNanoseconds();
    timer.start();
    work();
    return {timer.nsecsElapsed(), cpuNanoseconds() - cpuStart};
}

Cost timeDiscovery()
{
    return timed([] {
        DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
        Device::classifyDevices(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
        Device::getOrganizedDiskList(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    });
}

Cost timeTools(const Synthetic &machine)
{
    return timed([&machine] {
        QString out, err;
        Process::spawnCmd(QStringLiteral("lsblk"), {"--bytes", "--pairs"}, out);
        for (const QString &disk : machine.diskPaths)
            Process::spawnCmd(QStringLiteral("smartctl"), {"-i", disk}, out, err);
        Process::spawnCmd(QStringLiteral("dmsetup"), {"deps", "-o", "blkdevname"}, out);
    });
}

qint64 timeTree()
{
    DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
    Device::classifyDevices(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    QElapsedTimer timer;
    timer.start();
    Device::getOrganizedDiskList(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    return timer.nsecsElapsed();
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Result
{
    int devices;
    double totalUs, toolsUs, ownUs, treeUs; // per device
};

double medianPerDevice(const QList<Cost> &costs, qint64 Cost::*member, int devices)
{
    QList<qint64> values;
    for (const Cost &cost : costs)
        values.append(cost.*member);
    return median(values) / (1000.0 * devices);
}

Result measure(Stage &stage, int devices)
{
    Synthetic machine;
    for (int group = 0; group < devices / GroupSize; ++group)
        machine.addGroup(group);
    stage.show(machine);

    timeDiscovery(); // warm-up
    QList<Cost> discovery, tools;
    QList<qint64> tree;
    for (int run = 0; run < Runs; ++run) {
        discovery.append(timeDiscovery());
        tools.append(timeTools(machine));
        tree.append(timeTree());
    }
    const int n = machine.devices;
    return {n, medianPerDevice(discovery, &Cost::wall, n), medianPerDevice(tools, &Cost::wall, n),
            medianPerDevice(discovery, &Cost::cpu, n) - medianPerDevice(tools, &Cost::cpu, n),
            median(tree) / (1000.0 * n)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Stage stage;

    QTextStream out(stdout);
    out << "Device discovery and classification, microseconds per device (median of " << Runs
        << " runs)\n";
    out << qSetFieldWidth(10) << "devices" << "total" << "tools" << "own" << "tree"
        << qSetFieldWidth(0) << '\n';
    QList<Result> results;
    for (int devices : {10, 100, 1000}) {
        const Result r = measure(stage, devices);
        results.append(r);
        out << qSetFieldWidth(10) << qSetRealNumberPrecision(3) << Qt::fixed << r.devices
            << r.totalUs << r.toolsUs << r.ownUs << r.treeUs << qSetFieldWidth(0) << '\n';
        out.flush();
    }

    // Linear work keeps the cost per device flat: compare the largest
    // machine with the middle one, where the fixed cost of starting lsblk
    // and dmsetup no longer dominates.
    const Result &middle = results.at(1);
    const Result &largest = results.at(2);
    out << "own work per device, 1000 vs 100 devices: " << Qt::fixed << qSetRealNumberPrecision(2)
        << largest.ownUs / middle.ownUs << "x\n";
    out << "disk tree per device, 1000 vs 100 devices: " << largest.treeUs / middle.treeUs << "x\n";
    return 0;
}
