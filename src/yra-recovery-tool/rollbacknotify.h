#pragma once

#include "rollbackinfo.h"

#include <QObject>

/**
 * After a system rollback: shows the desktop notification about its outcome
 * on the session bus, then asks the backup daemon on the system bus to clear
 * its rollback flag. The flag is cleared only once the notification was
 * shown; while none can be shown it stays for the next run. Failures are
 * only logged. Both calls block; the tool runs no event loop.
 */
class RollbackNotify : public QObject
{
    Q_OBJECT

public:
    explicit RollbackNotify(QObject *parent = nullptr);

    /// Always true.
    bool run();

    RollbackInfo readRollbackInfo(const QString &settingsPath);
    /// True when no notification was due or the service accepted it.
    bool sendNotify(const RollbackInfo &info);
    /// True when the daemon answered without error.
    bool clearRollbackAutoNotify();

private:
    QString notificationBody(const RollbackInfo &info) const;
};
