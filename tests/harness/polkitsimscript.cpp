/*
 * Builds JSON pieces for the polkit simulator's script: CheckAuthorization replies, an error
 * reply, a condition tying an answer to one action, and the methods object holding the answers in
 * order.
 */
#include "polkitsimscript.h"

namespace PolkitSimScript {

namespace {

QJsonObject reply(bool authorised, bool challenge, const QJsonObject &details)
{
    // The outer array is the reply's argument list; its single argument is polkit's (authorised,
    // challenge, details) result.
    return QJsonObject{{QStringLiteral("reply"), QJsonArray{QJsonArray{authorised, challenge, details}}}};
}

} // namespace

QJsonObject granted(int delayMs)
{
    QJsonObject answer = reply(true, false, {});
    if (delayMs > 0)
        answer.insert(QStringLiteral("delayMs"), delayMs);
    return answer;
}

QJsonObject refused(bool dismissed)
{
    QJsonObject details;
    if (dismissed)
        details.insert(QStringLiteral("polkit.dismissed"), QStringLiteral("true"));
    return reply(false, false, details);
}

QJsonObject failed(const QString &message)
{
    return QJsonObject{{QStringLiteral("error"),
                        QJsonObject{{QStringLiteral("name"), QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed")},
                                    {QStringLiteral("message"), message}}}};
}

QJsonObject forAction(const QString &action, const QJsonObject &answer)
{
    QJsonObject entry = answer;
    // The condition pairs "1" with the action id, which is CheckAuthorization's second argument.
    entry.insert(QStringLiteral("when"), QJsonObject{{QStringLiteral("1"), action}});
    return entry;
}

QJsonObject checks(const QJsonArray &answers)
{
    return QJsonObject{{QStringLiteral("CheckAuthorization"), answers}};
}

} // namespace PolkitSimScript
