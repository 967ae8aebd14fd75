/*
 * Both queries go through functions(), which resolves three libselinux entry points once. It does
 * this in a static initialiser that C++ runs only on the first call, even with several threads.
 * When any symbol is missing, the table is withheld and each query answers false.
 */
#include "selinux.h"

#include "runtimelibrary.h"

#include <selinux/selinux.h>

#include <cstdlib>

namespace {

struct Functions
{
    decltype(&is_selinux_enabled) isEnabled = nullptr;
    decltype(&selinux_getenforcemode) getEnforceMode = nullptr;
    decltype(&getseuserbyname) getSeUserByName = nullptr;
};

// libselinux's functions, the library opened on the first call; nullptr,
// logged, when it or one of the functions is missing.
const Functions *functions()
{
    static Functions table;
    static const bool loaded = [] {
        // The && chain stops at the first symbol that fails to resolve, so loaded is true only
        // when all three resolved; a partly filled table is never handed out.
        RuntimeLibrary library(QStringLiteral("selinux"), 1);
        return library.resolve("is_selinux_enabled", table.isEnabled)
            && library.resolve("selinux_getenforcemode", table.getEnforceMode)
            && library.resolve("getseuserbyname", table.getSeUserByName);
    }();
    return loaded ? &table : nullptr;
}

} // namespace

bool SELinux::isEnforcing()
{
    const Functions *f = functions();
    int enforceMode = -1;
    // The configured mode must read 1 and is_selinux_enabled must be nonzero; a failed mode call
    // leaves the answer false.
    return f && f->getEnforceMode(&enforceMode) == 0 && enforceMode == 1 && f->isEnabled() != 0;
}

bool SELinux::seUserOfLogin(const QByteArray &loginName, QString *seUser)
{
    const Functions *f = functions();
    char *user = nullptr;
    char *level = nullptr;
    if (!f || f->getSeUserByName(loginName.constData(), &user, &level) != 0)
        return false;
    *seUser = QString::fromLocal8Bit(user);
    std::free(user);
    std::free(level);
    return true;
}
