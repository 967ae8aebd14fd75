// Device discovery and classification over synthetic machines of 10, 100
// and 1,000 block devices: the time per device must stay flat as the
// machine grows.
//
// Discovery runs lsblk once, dmsetup once and smartctl once per disk. Here
// they are small stand-ins on PATH that print the synthetic machine. The
// device layer's own work (reading lsblk's and dmsetup's output, sorting the
// records into kinds and linking the disk tree) is timed directly, in
// processor time, over that
// output, captured once, with no program run; the whole discovery with its
// tool runs is timed beside it for scale, and the disk tree on its own, in
// processor time too.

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
constexpr int OwnWorkRounds = 15;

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

template <typename Work>
qint64 elapsedNs(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The whole discovery: tool runs, reading, classification and disk tree.
qint64 timeDiscovery()
{
    return elapsedNs([] {
        DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
        Device::classifyDevices(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
        Device::getOrganizedDiskList(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    });
}

// Processor time of this thread: the own work runs no program and waits for
// nothing, so this is its cost without the time other processes of a busy
// machine take from it.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

template <typename Work>
qint64 cpuNs(Work work)
{
    const qint64 start = threadCpuNs();
    work();
    return threadCpuNs() - start;
}

// The device layer's own work over the captured output, in nanoseconds of
// processor time per pass, over @p passes passes in a row.
qint64 timeOwnWork(const QString &lsblk, const QString &dmsetup, int passes)
{
    const qint64 spent = cpuNs([&] {
        for (int i = 0; i < passes; ++i) {
            DeviceInfoList all = Device::readLsblkPairs(lsblk);
            Device::applyDmDependencies(all, dmsetup);
            DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
            Device::classifyDevices(all, disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
            Device::getOrganizedDiskList(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
        }
    });
    return spent / passes;
}

// Enough passes for one timing to last about 50 ms, so that 10 devices are
// timed as evenly as 1,000.
int passesFor(const QString &lsblk, const QString &dmsetup)
{
    constexpr qint64 TargetNs = 50 * 1000 * 1000;
    const qint64 one = qMax<qint64>(timeOwnWork(lsblk, dmsetup, 1), 1);
    return int(qBound(qint64(1), TargetNs / one, qint64(100000)));
}

qint64 timeTree()
{
    DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
    Device::classifyDevices(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    return cpuNs([&] {
        Device::getOrganizedDiskList(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    });
}

struct Result
{
    int devices = 0;
    QString lsblk, dmsetup; // the tools' output, captured once
    int passes = 1;
    QList<qint64> discovery, own, tree;

    double perDeviceUs(const QList<qint64> &values) const { return median(values) / (1000.0 * devices); }
    // The own work's cost: the least of its rounds, the one that other
    // processes on the machine disturbed least.
    double ownUs() const { return *std::min_element(own.cbegin(), own.cend()) / (1000.0 * devices); }
};

// The whole discovery and the disk tree on the machine of @p devices, and
// the output that the own work is later timed over.
Result measureWithTools(Stage &stage, int devices)
{
    Synthetic machine;
    for (int group = 0; group < devices / GroupSize; ++group)
        machine.addGroup(group);
    stage.show(machine);
    Result result;
    result.devices = machine.devices;
    Process::spawnCmd(QStringLiteral("lsblk"), {"--bytes", "--pairs"}, result.lsblk);
    Process::spawnCmd(QStringLiteral("dmsetup"), {"deps", "-o", "blkdevname"}, result.dmsetup);

    timeDiscovery(); // warm-up
    for (int run = 0; run < Runs; ++run) {
        result.discovery.append(timeDiscovery());
        result.tree.append(timeTree());
    }
    result.passes = passesFor(result.lsblk, result.dmsetup);
    return result;
}

// The own work of every size, the sizes taken in turn in each round, so that
// a change in the machine's load falls on all of them alike.
void measureOwnWork(QList<Result> &results)
{
    for (int round = 0; round < OwnWorkRounds; ++round) {
        for (Result &result : results)
            result.own.append(timeOwnWork(result.lsblk, result.dmsetup, result.passes));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Stage stage;

    QList<Result> results;
    for (int devices : {10, 100, 1000})
        results.append(measureWithTools(stage, devices));
    measureOwnWork(results);

    QTextStream out(stdout);
    out << "Device discovery and classification, microseconds per device (median of " << Runs
        << " runs; own work: processor time, least of " << OwnWorkRounds << " rounds)\n";
    out << qSetFieldWidth(10) << "devices" << "total" << "own" << "tree" << qSetFieldWidth(0) << '\n';
    for (const Result &r : results) {
        out << qSetFieldWidth(10) << qSetRealNumberPrecision(3) << Qt::fixed << r.devices
            << r.perDeviceUs(r.discovery) << r.ownUs() << r.perDeviceUs(r.tree)
            << qSetFieldWidth(0) << '\n';
    }

    // Linear work keeps the cost per device flat: compare the largest
    // machine with the middle one.
    const Result &middle = results.at(1);
    const Result &largest = results.at(2);
    out << "own work per device, 1000 vs 100 devices: " << Qt::fixed << qSetRealNumberPrecision(2)
        << largest.ownUs() / middle.ownUs() << "x\n";
    out << "disk tree per device, 1000 vs 100 devices: "
        << largest.perDeviceUs(largest.tree) / middle.perDeviceUs(middle.tree) << "x\n";
    return 0;
}
