// polkit's headers come first: GLib's structures have members named like
// Qt's keywords.
#include "polkitlibrary.h"

#include "polkitauthority.h"
#include "polkitunixprocesssubject.h"

#include <QMutex>
#include <QMutexLocker>

#include <limits>

namespace Polkit {

namespace {

QString takeMessage(const Library *library, GError *error)
{
    const QString message = QString::fromUtf8(error->message);
    library->errorFree(error);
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
//
// The client library itself is opened with the authority, on first use: a
// process that never asks polkit never loads it.
struct Authority::Private {
    QMutex mutex;
    const Library *const library = Library::instance();
    GMainContext *context = nullptr;
    PolkitAuthority *authority = nullptr;

    ~Private()
    {
        if (authority)
            library->objectUnref(authority);
        if (context)
            library->mainContextUnref(context);
    }

    /// A new reference to the library's authority object, or nullptr.
    PolkitAuthority *take(QString *errorText);
};

PolkitAuthority *Authority::Private::take(QString *errorText)
{
    QMutexLocker locker(&mutex);
    if (!authority) {
        if (!library) {
            setError(errorText, QStringLiteral("polkit's client library cannot be loaded"));
            return nullptr;
        }
        if (!context)
            context = library->mainContextNew();
        GError *error = nullptr;
        library->mainContextPushThreadDefault(context);
        authority = library->authorityGetSync(nullptr, &error);
        library->mainContextPopThreadDefault(context);
        if (!authority) {
            setError(errorText, takeMessage(library, error));
            return nullptr;
        }
    }
    while (library->mainContextIteration(context, FALSE)) {
    }
    return static_cast<PolkitAuthority *>(library->objectRef(authority));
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
    const Library *library = d->library;

    PolkitSubject *process = library->unixProcessNewForOwner(gint(subject.pid()), 0, -1);
    const auto polkitFlags = flags.testFlag(AllowUserInteraction)
        ? POLKIT_CHECK_AUTHORIZATION_FLAGS_ALLOW_USER_INTERACTION
        : POLKIT_CHECK_AUTHORIZATION_FLAGS_NONE;
    GError *error = nullptr;
    PolkitAuthorizationResult *answer = library->checkAuthorizationSync(
        authority, process, actionId.toUtf8().constData(), nullptr, polkitFlags, nullptr, &error);
    library->objectUnref(process);
    library->objectUnref(authority);

    if (!answer) {
        setError(errorText, takeMessage(library, error));
        return Unknown;
    }
    Result result = No;
    if (library->resultIsAuthorized(answer))
        result = Yes;
    else if (library->resultIsChallenge(answer))
        result = Challenge;
    library->objectUnref(answer);
    return result;
}

} // namespace Polkit
