#pragma once

#include <QFlags>
#include <QString>

#include <memory>

namespace Polkit {

class UnixProcessSubject;

/**
 * The system's polkit authority, asked through polkit's own client library
 * on the system bus (DBUS_SYSTEM_BUS_ADDRESS is honoured).
 *
 * One object serves the whole process and may be used from any thread;
 * checks made on different threads run side by side, each blocking only its
 * own thread.
 */
class Authority
{
public:
    enum Result {
        Unknown,   ///< polkit could not be asked, or failed to answer
        Yes,       ///< the subject is authorised
        No,        ///< refused, or the user dismissed or failed authentication
        Challenge, ///< authorised only after authentication, which was not allowed
    };

    enum Flag {
        None = 0x0,
        AllowUserInteraction = 0x1, ///< polkit may have the desktop's agent ask for a password
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    /// The process-wide authority; made on first use, never destroyed.
    static Authority *instance();

    /// Whether @p subject may perform @p actionId. Blocks the calling thread
    /// until polkit answers; with AllowUserInteraction that includes the time
    /// the user takes in the password dialog, however long. Unknown, with
    /// the reason in @p errorText when given, when the authority cannot be
    /// reached, does not know the action or answers with an error.
    Result checkAuthorizationSync(const QString &actionId, const UnixProcessSubject &subject, Flags flags,
                                  QString *errorText = nullptr);

    Authority(const Authority &) = delete;
    Authority &operator=(const Authority &) = delete;

private:
    Authority();
    ~Authority();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Polkit

Q_DECLARE_OPERATORS_FOR_FLAGS(Polkit::Authority::Flags)
