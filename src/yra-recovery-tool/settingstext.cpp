/*
 * Reads an INI value as one text; a value read as a list, such as a,b, is joined back with commas.
 */
#include "settingstext.h"

#include <QSettings>
#include <QStringList>

QString settingsText(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
