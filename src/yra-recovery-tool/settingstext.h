#pragma once

#include <QString>

class QSettings;

/// The text of @p key in the current group of @p settings. The INI reader
/// turns an unquoted value with commas into a list; the comma-separated
/// text is the same either way. A missing key reads as an empty text.
QString settingsText(const QSettings &settings, const QString &key);
