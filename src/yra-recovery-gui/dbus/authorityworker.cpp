/*
 * Runs the two polkit checks for the program's own process id and emits each result with the
 * caller's tag unchanged. Each slot blocks its thread until polkit answers.
 */
#include "authorityworker.h"

#include "polkitactions.h"
#include "utils.h"

#include <unistd.h>

AuthorityWorker::AuthorityWorker()
    : QObject(nullptr)
{
}

AuthorityWorker::~AuthorityWorker() = default;

bool AuthorityWorker::isAuthorized(const QString &actionId, qint64 pid)
{
    return Utils::isProcessAuthorized(actionId, pid);
}

void AuthorityWorker::authorization(int type)
{
    Q_EMIT notifyAdminAuthority(isAuthorized(ADMIN_AUTH_ACTION_ID, getpid()), type);
}

void AuthorityWorker::checkCommonUserAuthentication(int type)
{
    Q_EMIT notifyCommonUserAuthority(isAuthorized(COMMON_USER_AUTH_ACTION_ID, getpid()), type);
}
