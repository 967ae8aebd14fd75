#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

/**
 * Script pieces for the polkit authority simulator (sim/polkit):
 *
 *   polkit.control().updateScript(PolkitSimScript::checks(
 *       {PolkitSimScript::forAction(action, PolkitSimScript::granted(4000))}));
 *
 * A check that no entry answers is refused.
 */
namespace PolkitSimScript {

/// Authorised, after @p delayMs.
QJsonObject granted(int delayMs = 0);
/// Not authorised (@p dismissed: the user closed the password dialog).
QJsonObject refused(bool dismissed = false);
/// The error polkit answers with, for an action no policy defines say.
QJsonObject failed(const QString &message);

/// @p answer, given only to checks of @p action.
QJsonObject forAction(const QString &action, const QJsonObject &answer);
/// The methods of a script whose checks take the first matching @p answers.
QJsonObject checks(const QJsonArray &answers);

} // namespace PolkitSimScript
