#pragma once

#include <QDBusPendingReply>

/**
 * A pending daemon reply whose value reads as the type's zero value (false,
 * 0, "") when the call failed, for callers that read the value without
 * testing the reply first. Qt's own reply would convert the error message
 * into the value, and a non-empty text reads as true.
 *
 * It is a QDBusPendingReply in every other respect and can be stored as one
 * (which gives Qt's reading again).
 */
template <typename Type>
class DaemonReply : public QDBusPendingReply<Type>
{
public:
    DaemonReply() = default;
    DaemonReply(const QDBusPendingCall &call)
        : QDBusPendingReply<Type>(call)
    {
    }

    /// Waits for the reply.
    Type value() const
    {
        const QVariant first = QDBusPendingReplyBase::argumentAt(0); // waits
        return this->isError() ? Type() : qdbus_cast<Type>(first);
    }

    operator Type() const { return value(); }
};
