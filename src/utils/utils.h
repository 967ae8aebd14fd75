#pragma once

#include <QString>

// Free functions of the utility layer. Operations that can fail return a
// bool and hand results and the error text back through reference
// parameters, logging the failure with the function's name; queries return
// their value directly. External programs run through Process, fixed system
// paths through SysRoot::path().
//
// The declarations are grouped by topic; each group's definitions live in a
// source file of its own (named in the group's comment).
namespace Utils {

// --- JSON and formatting helpers (utils_json.cpp) ---------------------------

// --- User, edition and system-version queries (utils_user.cpp) --------------

/// The host system is the community edition.
bool isCommunityEdition();
/// The system locale, as it was at the first call, is "ug_CN".
bool isUyghurLocale();
bool isUserExist(const QString &userName);
/// The login name of the account of the process's real user id ("root" for
/// root); empty when the user database has no such account.
QString getCurrentUserName();
/// Whether the user is a member of the group "sudo" or "root".
bool isAdminUserBySysCall(const QString &userName);
bool isAdminUser(const QString &userName);

/// Whether process @p pid may perform the polkit action @p actionId. polkit
/// may first have the desktop's agent ask for a password; the calling thread
/// waits for as long as that takes. Only polkit's plain yes counts: a
/// refusal, a dismissed dialog and a failed call are all false.
bool isProcessAuthorized(const QString &actionId, qint64 pid);
/// The administrator action for the program's own process.
bool checkAdminAuthentication();
/// The ordinary-user action for the program's own process.
bool checkCommonUserAuthentication();

/// The host system's short version text, e.g. "YRA-V20-1070-105".
QString getOSVersion();
QString getOSDisplayName(bool english);
/// The English name of the host system's edition; empty when unknown.
QString getEditionName();

// --- System command queries (utils_system.cpp) ------------------------------

// --- Hardware and display queries (utils_hardware.cpp) ----------------------

// --- Settings file (utils_settings.cpp) -------------------------------------

} // namespace Utils
