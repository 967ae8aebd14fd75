#pragma once

#include <QLocale>
#include <QString>

namespace Vekta {
namespace Core {

/**
 * Facts about the installed operating system, read from the [Version] group
 * of /etc/os-version:
 *
 *   SystemName=Corvel            SystemName[zh_CN]=...  (per-locale variants)
 *   MajorVersion=25              MinorVersion=1000       BuildVersion=101
 *   EditionType=1                SystemType=1
 *
 * None of the questions can fail: a missing file or value gives 0 or an
 * empty text. The file is read afresh at every call; callers that need a
 * stable answer keep it themselves.
 */
class VSysInfo
{
public:
    VSysInfo() = delete;

    /// Edition of the host system: 3 is the community edition, 7 uses the
    /// short version form; 0 when unknown.
    static int yraEditionType();
    /// 2 selects the short version form; 0 when unknown.
    static int yraType();
    /// True on the maker's own system family: the file names a major version.
    static bool isCorvel();
    /// The system name in @p locale, falling back to its language alone and
    /// then to the plain name.
    static QString yraSystemName(const QLocale &locale = QLocale::system());

    static QString majorVersion();
    static QString minorVersion();
    static QString buildVersion();

    /// Version and type of any other system, as Qt reports them.
    static QString productVersion();
    static QString productTypeString();
};

} // namespace Core
} // namespace Vekta
