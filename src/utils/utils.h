#pragma once

#include <QJsonObject>
#include <QString>
#include <QTime>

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

/// A byte count as a short text in powers of 1024 with one decimal:
/// "512 Byte", "1.5 KB", "20.0 MB", "1.0 GB". There is no unit above GB.
QString formatBytes(quint64 bytes);

/// The byte count of a size text in the units of formatBytes ("GB", "MB",
/// "KB", "Byte", case-sensitive). Anything else, a malformed number or a
/// count that does not fit in 64 bits gives 0.
quint64 parseSizeText(const QString &text);

/// The object as indented JSON text (keys sorted, a line break at the end).
QString jsonObjectToString(const QJsonObject &object);

/// The JSON object held by @p text (read up to its first NUL character).
/// Empty input, a syntax error or a document that is not an object all give
/// an empty object; nothing is reported.
QJsonObject stringToJsonObject(const QString &text);

/// Seconds an operation started at @p startTime still needs at its current
/// @p progress (percent), assuming a steady rate. 1 before any progress,
/// 0 when it cannot be estimated.
quint64 getRemainSeconds(const int &progress, const QTime &startTime);

// --- User, edition and system-version queries (utils_user.cpp) --------------

// --- System command queries (utils_system.cpp) ------------------------------

// --- Hardware and display queries (utils_hardware.cpp) ----------------------

// --- Settings file (utils_settings.cpp) -------------------------------------

} // namespace Utils
