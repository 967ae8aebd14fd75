/*
 * Reads values from the [Version] group of the os-version file found below SysRoot, reopening the
 * file on each lookup, and returns them as text or as numbers. The product questions bypass the
 * file and ask QSysInfo instead.
 */
#include "vsysinfo.h"

#include "sysroot.h"

#include <QSettings>
#include <QSysInfo>

namespace Vekta {
namespace Core {

namespace {

QString osVersionValue(const QString &key)
{
    QSettings file(SysRoot::path(QStringLiteral("/etc/os-version")), QSettings::IniFormat);
    // The key is looked up as "Version/<key>", for example "Version/MajorVersion"; a missing file
    // or key gives empty text, and surrounding blanks are trimmed off.
    return file.value(QStringLiteral("Version/") + key).toString().trimmed();
}

int osVersionNumber(const QString &key)
{
    bool ok = false;
    const int value = osVersionValue(key).toInt(&ok);
    // Text that does not parse counts the same as a missing value: both "abc" and "" give 0.
    return ok ? value : 0;
}

} // namespace

int VSysInfo::yraEditionType()
{
    return osVersionNumber(QStringLiteral("EditionType"));
}

int VSysInfo::yraType()
{
    return osVersionNumber(QStringLiteral("SystemType"));
}

bool VSysInfo::isCorvel()
{
    return !majorVersion().isEmpty();
}

QString VSysInfo::yraSystemName(const QLocale &locale)
{
    const QString full = locale.name(); // "zh_CN"
    // For "zh_CN" the lookups try SystemName[zh_CN], then SystemName[zh], and finally the plain
    // SystemName; a name without "_" simply tries itself twice.
    const QString language = full.section(QLatin1Char('_'), 0, 0);
    for (const QString &variant : {full, language}) {
        const QString name = osVersionValue(QStringLiteral("SystemName[%1]").arg(variant));
        if (!name.isEmpty())
            return name;
    }
    return osVersionValue(QStringLiteral("SystemName"));
}

QString VSysInfo::majorVersion()
{
    return osVersionValue(QStringLiteral("MajorVersion"));
}

QString VSysInfo::minorVersion()
{
    return osVersionValue(QStringLiteral("MinorVersion"));
}

QString VSysInfo::buildVersion()
{
    return osVersionValue(QStringLiteral("BuildVersion"));
}

QString VSysInfo::productVersion()
{
    return QSysInfo::productVersion();
}

QString VSysInfo::productTypeString()
{
    return QSysInfo::productType();
}

} // namespace Core
} // namespace Vekta
