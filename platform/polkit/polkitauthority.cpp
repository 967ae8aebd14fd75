// polkit's headers come first: GLib's structures have members named like
// Qt's keywords.
#include <polkit/polkit.h>

#include "polkitauthority.h"
#include "polkitunixprocesssubject.h"

#include <QMutex>
#include <QMutexLocker>

#include <limits>

namespace Polkit {

namespace {

QString takeMessage(GError *error)
{
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    return message;
}

void setError(QString *errorText, const QString &message)
{
    if (errorText)
        *errorText = message;
}

} // namespace

// The client library keeps one authority object per process, whose bus
// proxy follows the authority's name owner through bus signals. Those
// signals are delivered to the main context that was the thread's default
// when the object was made; were that a worker thread's, a restarted polkit
// daemon would go unnoticed once the thread ended, and every later check
// would be sent to the old, vanished connection. The object is therefore made
// on a context of our own, whose pending signals each check delivers first.
struct Authority::Private {
    QMutex mutex;
    GMainContext *context = g_main_context_new();
    PolkitAuthority *authority = nullptr;

    ~Private()
    {
        if (authority)
            g_object_unref(authority);
        g_main_context_unref(context);
    }

    /// A new reference to the library's authority object, or nullptr.
    PolkitAuthority *take(QString *errorText);
};

PolkitAuthority *Authority::Private::take(QString *errorText)
{
    QMutexLocker locker(&mutex);
    if (!authority) {
        GError *error = nullptr;
        g_main_context_push_thread_default(context);
        authority = polkit_authority_get_sync(nullptr, &error);
        g_main_context_pop_thread_default(context);
        if (!authority) {
            setError(errorText, takeMessage(error));
            return nullptr;
        }
    }
    while (g_main_context_iteration(context, FALSE)) {
    }
    return POLKIT_AUTHORITY(g_object_ref(authority));
}

Authority::Authority()
    : d(std::make_unique<Private>())
{
}

Authority::~Authority() = default;

Authority *Authority::instance()
{
    static Authority *const authority = new Authority;
    return authority;
}

Authority::Result Authority::checkAuthorizationSync(const QString &actionId, const UnixProcessSubject &subject,
                                                    Flags flags, QString *errorText)
{
    if (subject.pid() <= 0 || subject.pid() > std::numeric_limits<gint>::max()) {
        setError(errorText, QStringLiteral("no such process: %1").arg(subject.pid()));
        return Unknown;
    }
    PolkitAuthority *authority = d->take(errorText);
    if (!authority)
        return Unknown;

    PolkitSubject *process = polkit_unix_process_new_for_owner(gint(subject.pid()), 0, -1);
    const auto polkitFlags = flags.testFlag(AllowUserInteraction)
        ? POLKIT_CHECK_AUTHORIZATION_FLAGS_ALLOW_USER_INTERACTION
        : POLKIT_CHECK_AUTHORIZATION_FLAGS_NONE;
    GError *error = nullptr;
    PolkitAuthorizationResult *answer = polkit_authority_check_authorization_sync(
        authority, process, actionId.toUtf8().constData(), nullptr, polkitFlags, nullptr, &error);
    g_object_unref(process);
    g_object_unref(authority);

    if (!answer) {
        setError(errorText, takeMessage(error));
        return Unknown;
    }
    Result result = No;
    if (polkit_authorization_result_get_is_authorized(answer))
        result = Yes;
    else if (polkit_authorization_result_get_is_challenge(answer))
        result = Challenge;
    g_object_unref(answer);
    return result;
}

} // namespace Polkit
