#pragma once

#include <QObject>
#include <QStringList>
#include <QtDBus/qtdbusglobal.h>

namespace Vekta {
namespace Core {

/**
 * One running instance of a program per user.
 *
 * The first process to register a key owns a well-known name on the
 * session bus, made from the key and the user id. A later process with the
 * same key and user finds the name taken, sends its process id and
 * arguments to the owner and learns that it is not the first; it waits
 * only for the bus itself, never for the running instance, which may be
 * busy. The running instance emits newInstance() when its event loop gets
 * to the message. The name goes with the process, so a crashed instance
 * leaves nothing stale behind.
 */
class VSingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.corvel.vekta.SingleInstance")

public:
    explicit VSingleInstance(QObject *parent = nullptr);

    /// True when this process is the first with @p key for this user (or
    /// when there is no session bus to ask); false when another one runs,
    /// which has then been told.
    bool registerInstance(const QString &key);

    /// The bus name that stands for @p key and the current user.
    static QString serviceName(const QString &key);
    static QString objectPath();

Q_SIGNALS:
    void newInstance(qint64 pid, const QStringList &arguments);

public Q_SLOTS:
    Q_SCRIPTABLE Q_NOREPLY void NewInstance(qint64 pid, const QStringList &arguments);

private:
    bool tellRunningInstance(const QString &name) const;
};

} // namespace Core
} // namespace Vekta
