/*
 * Answers questions about the running machine by running system tools and reading their text
 * output: immutability state, EFI boot, grub recovery entries, CPU details, process names and the
 * dmidecode platform. Most queries spawn their program through Process and turn a failed spawn
 * into a negative, empty or default answer. getPlatformInfo reads the product name and the OEM
 * hardware type, then maps the type to a platform through the vendor table. makeYimgFileName
 * combines these answers with edition and version data into an image file name, caching most parts
 * on its first call.
 */
#include "utils.h"

#include "process.h"
#include "sysroot.h"
#include "vsysinfo.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

namespace {

// The vendor's machine models: hardware-type codes from the OEM strings,
// tested in this order, and the platform name each stands for.
struct VendorModel
{
    // A code matches when the hardware type merely contains it, so the first table entry found in
    // the text wins, not the longest one.
    const char *hardwareType;
    const char *platform;
};

const VendorModel VendorModels[] = {
    {"FRW-A1100", "ferrow-a1"},
    {"FRW-A1200", "ferrow-a1"},
    {"FRW-B2100", "ferrow-b2"},
    {"FRW-B2200", "ferrow-b2"},
    {"FRW-C3000", "ferrow-c3"},
    {"FRW-D4000", "ferrow-d4"},
    {"FRW-E5000", "ferrow-e5"},
};

// The text after the first ":" of @p line, trimmed.
QString valueAfterColon(const QString &line)
{
    // The section runs from field 1 to the end, so later colons are kept: "Model name: A:B" gives
    // "A:B". A line with no colon gives an empty string.
    return line.section(QLatin1Char(':'), 1).trimmed();
}

void readCpuLine(const QString &line, CpuInfo &info)
{
    // Lines are matched by prefix, and unmatched ones leave @p info untouched. A CPU(s) value that
    // is not a number becomes 0.
    if (line.startsWith(QLatin1String("Architecture:")))
        info.architecture = valueAfterColon(line);
    else if (line.startsWith(QLatin1String("Byte Order:")))
        info.byteOrder = valueAfterColon(line);
    else if (line.startsWith(QLatin1String("CPU(s):")))
        info.cpuCount = valueAfterColon(line).toInt();
    else if (line.startsWith(QLatin1String("Model name:")))
        info.modelName = valueAfterColon(line);
}

// The hardware type of the first OEM string "String 4: ..." of dmidecode -t 11.
QString oemHardwareType(const QString &out)
{
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        // Only the first qualifying line counts, and its text after the colon is the type. Output
        // with no such line yields an empty type.
        if (trimmed.startsWith(QLatin1String("String 4")) && trimmed.contains(QLatin1Char(':')))
            return valueAfterColon(trimmed);
    }
    return QString();
}

// The vendor platform of an arm64 machine of the vendor's, else empty.
QString vendorPlatform()
{
    QString hardwareType;
    QString sysProductName;
    QString platform;
    bool isVendorModel = false;
    // A failed dmidecode leaves isVendorModel false, so the result is empty, as it is for a
    // machine outside the table.
    Utils::getPlatformInfo(hardwareType, sysProductName, platform, isVendorModel);
    return isVendorModel ? platform : QString();
}

} // namespace

namespace Utils {

bool isImmutableSystem()
{
    QString out;
    QString err;
    // A tool that cannot be run counts as a mutable system.
    if (!Process::spawnCmd(QStringLiteral("corvel-immutable-ctl"), {QStringLiteral("-s")}, out, err))
        return false;

    const QString state = out.trimmed();
    if (state == QLatin1String("Immutable mode:true"))
        return true;
    const int colon = state.indexOf(QLatin1Char(':'));
    // Besides the exact state line, any output whose text after the first colon is exactly "true"
    // counts. "mode:true" passes, but "mode: true" does not, because the blank is kept.
    return colon >= 0 && state.mid(colon + 1) == QLatin1String("true");
}

bool isCorvelBootKitExist()
{
    QString out;
    QString err;
    // The answer is only whether which succeeds, meaning the program is on PATH; its output is not
    // read.
    const bool found = Process::spawnCmd(QStringLiteral("which"), {QStringLiteral("corvel-boot-kit")},
                                         out, err);
    if (!found)
        qInfo().noquote() << "isCorvelBootKitExist failed, err =" << err;
    return found;
}

bool isEFIMode()
{
    if (QFile::exists(SysRoot::path(QStringLiteral("/sys/firmware/efi"))))
        return true;

    QString out;
    QString err;
    if (!Process::spawnCmd(QStringLiteral("uname"), {QStringLiteral("-m")}, out, err))
        return false;
    // Without the firmware directory, a machine name from uname -m that contains "SW" is still
    // taken as EFI.
    return out.trimmed().contains(QLatin1String("SW"));
}

bool hasABRecoveryEntry()
{
    QString out;
    QString err;
    // grub.cfg is piped through grep for the recovery marker. The entry counts only when the
    // command succeeds and the matched lines mention both "linux" and "initrd".
    const bool matched = Process::pipeCmd(
        QStringLiteral("grep"), {QStringLiteral("corvel-ab-recovery")}, QStringLiteral("cat"),
        {SysRoot::path(QStringLiteral("/boot/grub/grub.cfg"))}, out, err);
    return matched && out.contains(QLatin1String("linux")) && out.contains(QLatin1String("initrd"));
}

bool reboot(bool ignoreInhibitors, bool force)
{
    QStringList args{QStringLiteral("reboot")};
    // -f takes precedence: with both flags set, only -f is passed.
    if (force)
        args.append(QStringLiteral("-f"));
    else if (ignoreInhibitors)
        args.append(QStringLiteral("-i"));
    return Process::spawnCmd(QStringLiteral("systemctl"), args);
}

bool getCpuInfo(CpuInfo &info)
{
    QString out;
    QString err;
    // Fields that lscpu does not print keep the values they already had in @p info.
    if (!Process::spawnCmd(QStringLiteral("lscpu"), {}, out, err)) {
        qInfo().noquote() << "CpuInfo::init call lscpu failed, err =" << err;
        return false;
    }

    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        readCpuLine(line.trimmed(), info);
    return true;
}

int getCpuCount()
{
    // The count becomes a tool's thread count: one that cannot be read
    // (lscpu missing or silent, an unknown word) counts as one processor.
    CpuInfo info;
    if (!getCpuInfo(info))
        return 1;
    return std::max(info.cpuCount, 1);
}

bool getProcessName(int pid, QString &name)
{
    QString err;
    const QString commFile = SysRoot::path(QStringLiteral("/proc/%1/comm").arg(pid));
    // The comm file is read by running cat, and its trailing newline is trimmed.
    if (!Process::spawnCmd(QStringLiteral("cat"), {commFile}, name, err))
        return false;
    name = name.trimmed();
    return true;
}

bool getPlatformInfo(QString &hardwareType, QString &sysProductName, QString &platform,
                     bool &isVendorModel)
{
    // All outputs are reset first, so a failed call leaves hardwareType and platform empty.
    // sysProductName may already be set when only the second dmidecode fails.
    isVendorModel = false;
    hardwareType.clear();
    sysProductName.clear();
    platform.clear();

    QString out;
    QString err;
    const QString dmidecode = QStringLiteral("dmidecode");
    if (!Process::spawnCmd(dmidecode, {QStringLiteral("-s"), QStringLiteral("system-product-name")},
                           out, err)) {
        qInfo().noquote() << "getPlatformInfo call dmidecode -s failed, err =" << err;
        return false;
    }
    sysProductName = out.trimmed();
    // Of a product name of several words only a blank and the last word count.
    const int lastBlank = sysProductName.lastIndexOf(QLatin1Char(' '));
    // "Model X 200" becomes " 200", with the blank included; a single-word name is kept whole.
    if (lastBlank >= 0)
        sysProductName = sysProductName.mid(lastBlank);
    qInfo().noquote() << "sysProductName:" << sysProductName + QStringLiteral(", out:") << out;

    out.clear();
    err.clear();
    if (!Process::spawnCmd(dmidecode, {QStringLiteral("-t"), QStringLiteral("11")}, out, err)) {
        qInfo().noquote() << "getPlatformInfo call dmidecode -t failed, err =" << err;
        return false;
    }
    hardwareType = oemHardwareType(out);
    qInfo().noquote() << "hardwareType:" << hardwareType;

    // With no table match, the platform falls back to the shortened product name and isVendorModel
    // stays false.
    platform = sysProductName;
    for (const VendorModel &model : VendorModels) {
        if (hardwareType.contains(QLatin1String(model.hardwareType))) {
            platform = QLatin1String(model.platform);
            isVendorModel = true;
            break;
        }
    }
    return true;
}

QString getDpkgArchitecture()
{
    QString out;
    QString err;
    // Empty when dpkg cannot run; makeYimgFileName then leaves the architecture out of the name.
    if (!Process::spawnCmd(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}, out, err))
        return QString();
    return out.trimmed();
}

QString makeYimgFileName(const QString &suffix)
{
    using Vekta::Core::VSysInfo;
    // These values are computed on the first call and reused for the life of the process. The
    // edition check and the vendor platform are evaluated on every call.
    static const QString editionName = getEditionName();
    static const QString majorVersion = VSysInfo::majorVersion();
    static const QString minorVersion = VSysInfo::minorVersion();
    static const QString buildVersion = VSysInfo::buildVersion();
    static const QString architecture = getDpkgArchitecture();
    static const bool efi = isEFIMode();

    const QString product = isCommunityEdition() ? QStringLiteral("corvel") : QStringLiteral("yra");
    // Major 20, edition Professional, minor 1050, no build, amd64, EFI and suffix "full" give
    // <product>_20_Professional_1050_amd64_efi_full.yimg. On arm64 the vendor platform follows the
    // architecture.
    QString name = QStringLiteral("%1_%2_%3_%4").arg(product, majorVersion, editionName, minorVersion);
    if (!buildVersion.isEmpty())
        name += QLatin1Char('_') + buildVersion;
    if (!architecture.isEmpty()) {
        name += QLatin1Char('_') + architecture;
        // The vendor's arm64 machines are told apart by their platform.
        if (architecture == QLatin1String("arm64")) {
            const QString platform = vendorPlatform();
            if (!platform.isEmpty())
                name += QLatin1Char('_') + platform;
        }
    }
    name += efi ? QStringLiteral("_efi") : QStringLiteral("_legacy");
    if (!suffix.isEmpty())
        name += QLatin1Char('_') + suffix;
    return name + QStringLiteral(".yimg");
}

} // namespace Utils
