/*
 * Answers identity questions about the current and named users and builds the system's edition and
 * version strings. Account and group facts come from the passwd and group databases through the C
 * library. A user is an administrator when any of their groups, primary or supplementary, is named
 * sudo or root. Authorization checks ask polkit about this process for a given action and may
 * prompt the user. Version text comes from VSysInfo in one of three forms: a short form, a form
 * used when VSysInfo::isCorvel is false, and the full form.
 */
#include "utils.h"

#include "polkitactions.h"
#include "polkitauthority.h"
#include "polkitunixprocesssubject.h"
#include "vsysinfo.h"

#include <QDebug>
#include <QLocale>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>

using Vekta::Core::VSysInfo;

namespace {

// EditionNames holds "Community" at index 2, which is this same type 3.
constexpr int CommunityEdition = 3;
constexpr int ShortVersionEdition = 7;
constexpr int ShortVersionType = 2;

// English edition names by edition type 1 to 10.
const char *const EditionNames[] = {
    "Professional", "Server",     "Community",  "Personal",   "Education",
    "Enterprise",   "Embedded",   "Government", "Industrial", "Device",
};

bool usesShortVersionForm()
{
    // Either the product type or the edition type alone selects the short version form used by
    // getOSVersion and getOSDisplayName.
    return VSysInfo::yraType() == ShortVersionType || VSysInfo::yraEditionType() == ShortVersionEdition;
}

QString otherSystemVersion(const QString &format)
{
    // @p format takes the product version as %1 and the product type string as %2.
    return format.arg(VSysInfo::productVersion(), VSysInfo::productTypeString());
}

bool isAdminGroup(gid_t gid)
{
    // A gid with no group entry is not an administrator group.
    const struct group *entry = getgrgid(gid);
    if (!entry)
        return false;
    const QString name = QString::fromUtf8(entry->gr_name);
    return name == QLatin1String("sudo") || name == QLatin1String("root");
}

} // namespace

namespace Utils {

bool isCommunityEdition()
{
    return VSysInfo::yraEditionType() == CommunityEdition;
}

bool isUyghurLocale()
{
    // Read once on the first call, so a later change of the system locale within this process is
    // not seen.
    static const QString systemLocale = QLocale::system().name();
    return systemLocale == QLatin1String("ug_CN");
}

bool isUserExist(const QString &userName)
{
    return getpwnam(userName.toLocal8Bit().constData()) != nullptr;
}

QString getCurrentUserName()
{
    // The account, not the last part of $HOME: the environment is the
    // caller's to choose, and the name goes into requests to the privileged
    // daemon, into the log path and into the administrator decision.
    const struct passwd *entry = getpwuid(getuid());
    // Empty when the uid has no passwd entry.
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

bool isAdminUserBySysCall(const QString &userName)
{
    const QByteArray name = userName.toLocal8Bit();
    const struct passwd *entry = getpwnam(name.constData());
    if (!entry)
        return false;
    const gid_t primaryGroup = entry->pw_gid;

    int groupNum = 0;
    // The first call passes no buffer and only learns the group count in groupNum. At least one
    // entry is allocated even when that count is 0.
    const int retCode = getgrouplist(name.constData(), primaryGroup, nullptr, &groupNum);
    auto *groups = static_cast<gid_t *>(malloc(sizeof(gid_t) * size_t(qMax(groupNum, 1))));
    if (!groups) {
        qWarning().noquote().nospace() << Q_FUNC_INFO << " malloc failed, retCode = " << retCode
                                       << ", userName = " << userName;
        return false;
    }
    // The second call fills the buffer. A result of -1 means the buffer was too small for the
    // list, and that case answers no.
    if (getgrouplist(name.constData(), primaryGroup, groups, &groupNum) == -1) {
        qWarning().noquote().nospace() << Q_FUNC_INFO << " getgrouplist failed, groupNum = " << groupNum
                                       << ", userName = " << userName;
        free(groups);
        return false;
    }

    bool admin = false;
    // Stops at the first sudo or root group. The primary group passed to getgrouplist is part of
    // the list.
    for (int i = 0; i < groupNum && !admin; ++i)
        admin = isAdminGroup(groups[i]);
    free(groups);
    return admin;
}

bool isAdminUser(const QString &userName)
{
    return isAdminUserBySysCall(userName);
}

bool isProcessAuthorized(const QString &actionId, qint64 pid)
{
    Polkit::Authority *authority = Polkit::Authority::instance();
    const Polkit::UnixProcessSubject subject(pid);
    // Only a definite Yes counts; any other result is a no.
    return authority->checkAuthorizationSync(actionId, subject, Polkit::Authority::AllowUserInteraction)
        == Polkit::Authority::Yes;
}

bool checkAdminAuthentication()
{
    // The subject is the calling process itself, by its own pid.
    return isProcessAuthorized(ADMIN_AUTH_ACTION_ID, getpid());
}

bool checkCommonUserAuthentication()
{
    return isProcessAuthorized(COMMON_USER_AUTH_ACTION_ID, getpid());
}

QString getOSVersion()
{
    // Major 20 and minor 1050 give "20-1050".
    if (usesShortVersionForm())
        return QStringLiteral("%1-%2").arg(VSysInfo::majorVersion(), VSysInfo::minorVersion());
    if (!VSysInfo::isCorvel())
        return otherSystemVersion(QStringLiteral("%1-%2"));

    // The community edition uses its English system name as the first word, and other editions use
    // the fixed word. Major 20, minor 1050 and build 101 give <word>-V20-1050-101.
    const QString word = VSysInfo::yraEditionType() == CommunityEdition
        ? VSysInfo::yraSystemName(QLocale(QLocale::English))
        : QStringLiteral("YRA");
    QString version = QStringLiteral("%1-V%2-%3").arg(word, VSysInfo::majorVersion(), VSysInfo::minorVersion());
    const QString build = VSysInfo::buildVersion();
    if (!build.isEmpty())
        version = QStringLiteral("%1-%2").arg(version, build);
    return version;
}

QString getOSDisplayName(bool english)
{
    if (usesShortVersionForm())
        return QStringLiteral("%1 %2").arg(VSysInfo::majorVersion(), VSysInfo::minorVersion());
    if (!VSysInfo::isCorvel())
        return otherSystemVersion(QStringLiteral("%1 %2"));
    const QLocale locale = english ? QLocale(QLocale::English) : QLocale::system();
    // The English locale is used when @p english is set, otherwise the system locale.
    return QStringLiteral("%1 %2").arg(VSysInfo::yraSystemName(locale), VSysInfo::minorVersion());
}

QString getEditionName()
{
    const int edition = VSysInfo::yraEditionType();
    // Types outside 1..10 give an empty name; type 3 gives "Community".
    if (edition < 1 || edition > int(std::size(EditionNames)))
        return QString();
    return QString::fromLatin1(EditionNames[edition - 1]);
}

} // namespace Utils
