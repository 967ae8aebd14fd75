// Partition format commands and architecture codes.

#include "utils.h"

#include "process.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>

namespace {

// How one file system is made: the program, its fixed options, and the
// option that names the label (followed by the label as an argument of its
// own). The device comes last.
struct FormatCommand
{
    QString program;
    QStringList options;
    QString labelOption;
};

const QString Ext4 = QStringLiteral("ext4");
// ext4 without the 64-bit feature, which the SW and Loongson boot loaders
// cannot read.
const QString Ext4WithoutHugeBlocks = QStringLiteral("ext4_ls");

// Built afresh on each call; maps a file-system name to its command. Several names share a program
// with different options: fat16 and fat32 both use mkfs.fat with -F16 or -F32, and recovery is
// made as plain ext4.
QHash<QString, FormatCommand> formatCommands()
{
    // The label options the table shares: most tools take -L, the FAT tools -n, f2fs and hfs -l,
    // and the reiser tools --label.
    const QString L = QStringLiteral("-L");
    const QString n = QStringLiteral("-n");
    const QString l = QStringLiteral("-l");
    const QString label = QStringLiteral("--label");
    return {
        {QStringLiteral("btrfs"), {QStringLiteral("mkfs.btrfs"), {QStringLiteral("-f")}, L}},
        {QStringLiteral("efi"), {QStringLiteral("mkfs.vfat"), {QStringLiteral("-F32"), QStringLiteral("-v"), QStringLiteral("-I")}, n}},
        {QStringLiteral("ext2"), {QStringLiteral("mkfs.ext2"), {QStringLiteral("-F")}, L}},
        {QStringLiteral("ext3"), {QStringLiteral("mkfs.ext3"), {QStringLiteral("-F")}, L}},
        {Ext4, {QStringLiteral("mkfs.ext4"), {QStringLiteral("-F")}, L}},
        {QStringLiteral("f2fs"), {QStringLiteral("mkfs.f2fs"), {QStringLiteral("-f")}, l}},
        {QStringLiteral("fat16"), {QStringLiteral("mkfs.fat"), {QStringLiteral("-F16"), QStringLiteral("-v"), QStringLiteral("-I")}, n}},
        {QStringLiteral("fat32"), {QStringLiteral("mkfs.fat"), {QStringLiteral("-F32"), QStringLiteral("-v"), QStringLiteral("-I")}, n}},
        {QStringLiteral("hfs"), {QStringLiteral("/usr/bin/hformat"), {QStringLiteral("-f")}, l}},
        // HFS+ is made by mkfs.hfsplus, whose volume name option is -v.
        {QStringLiteral("hfsplus"), {QStringLiteral("mkfs.hfsplus"), {}, QStringLiteral("-v")}},
        {QStringLiteral("jfs"), {QStringLiteral("mkfs.jfs"), {QStringLiteral("-q")}, L}},
        {QStringLiteral("nilfs2"), {QStringLiteral("mkfs.nilfs2"), {QStringLiteral("-f")}, L}},
        {QStringLiteral("ntfs"), {QStringLiteral("mkfs.ntfs"), {QStringLiteral("-Q"), QStringLiteral("-v"), QStringLiteral("-F")}, L}},
        {QStringLiteral("reiser4"), {QStringLiteral("mkfs.reiser4"), {QStringLiteral("--force"), QStringLiteral("--yes")}, label}},
        {QStringLiteral("reiserfs"), {QStringLiteral("mkfs.reiserfs"), {QStringLiteral("-f")}, label}},
        {QStringLiteral("xfs"), {QStringLiteral("mkfs.xfs"), {QStringLiteral("-f")}, L}},
        {QStringLiteral("recovery"), {QStringLiteral("mkfs.ext4"), {QStringLiteral("-F")}, L}},
        {QStringLiteral("linux-swap"), {QStringLiteral("mkswap"), {QStringLiteral("-f")}, L}},
        {QStringLiteral("swap"), {QStringLiteral("mkswap"), {QStringLiteral("-f")}, L}},
        {QStringLiteral("vfat"), {QStringLiteral("mkfs.vfat"), {QStringLiteral("-F32")}, n}},
        {Ext4WithoutHugeBlocks, {QStringLiteral("mkfs.ext4"), {QStringLiteral("-O"), QStringLiteral("^64bit"), QStringLiteral("-F")}, L}},
    };
}

// The generic command for a file system without a row of its own.
FormatCommand genericFormatCommand(const QString &fsType)
{
    // An unlisted name such as "exfat" becomes mkfs -t exfat, with -L for a label.
    return {QStringLiteral("mkfs"), {QStringLiteral("-t"), fsType}, QStringLiteral("-L")};
}

// Asks uname -m for the machine name and matches sw, loongson or loongarch64 anywhere in it; if
// uname fails the answer is false, so plain ext4 is used.
bool isArchitectureWithout64BitExt4()
{
    QString out;
    QString err;
    if (!Process::spawnCmd(QStringLiteral("uname"), {QStringLiteral("-m")}, out, err)) {
        qCritical() << "getFormatPartitionCmd: uname -m failed, err:" << err;
        return false;
    }
    static const QRegularExpression pattern(QStringLiteral("sw|loongson|loongarch64"));
    return out.trimmed().contains(pattern);
}

} // namespace

// Fills program and arguments as the fixed options, then the label option and label if a label is
// given, then the device. Example: label Data, xfs, /dev/sdb1 gives mkfs.xfs with -f -L Data
// /dev/sdb1. False, with both outputs empty, only for an empty fsType; error is never set.
bool Utils::getFormatPartitionCmd(const QString &label, const QString &fsType, const QString &device,
                                  QString &program, QStringList &arguments, QString &error)
{
    Q_UNUSED(error)
    program.clear();
    arguments.clear();
    if (fsType.isEmpty())
        return false;

    const QHash<QString, FormatCommand> commands = formatCommands();
    QString key = fsType;
    // Only ext4 is redirected, and only on the matched machines, to the row that adds -O ^64bit.
    if (key == Ext4 && isArchitectureWithout64BitExt4())
        key = Ext4WithoutHugeBlocks;
    // The generic command is built on every call, as the default argument, even when the table has
    // a row.
    const FormatCommand command = commands.value(key, genericFormatCommand(fsType));

    program = command.program;
    arguments = command.options;
    if (!label.isEmpty())
        arguments << command.labelOption << label;
    arguments << device;
    return true;
}

// Maps a machine name to a fixed code from 0 to 8 by exact, case-sensitive match; any other name
// gives 9.
int Utils::getArchitectureType(const QString &architecture)
{
    static const QHash<QString, int> codes = {
        {QStringLiteral("x86_64"), 0}, {QStringLiteral("i386"), 1},   {QStringLiteral("i686"), 2},
        {QStringLiteral("amd64"), 3},  {QStringLiteral("x86"), 4},    {QStringLiteral("sw_64"), 5},
        {QStringLiteral("mips64"), 6}, {QStringLiteral("loongarch64"), 7}, {QStringLiteral("aarch64"), 8},
    };
    return codes.value(architecture, 9);
}
