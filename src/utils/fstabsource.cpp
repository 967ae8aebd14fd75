/*
 * Takes the UUID out of a table source field by stripping the UUID= prefix and one pair of
 * enclosing double quotes.
 */
#include "fstabsource.h"

QString FstabSource::uuidOf(const QString &source)
{
    static const QLatin1String prefix("UUID=");
    if (!source.startsWith(prefix))
        return QString();
    QString uuid = source.mid(prefix.size());
    // Requiring at least two characters keeps a lone quote from counting as both the opening and
    // the closing one.
    if (uuid.size() >= 2 && uuid.startsWith(QLatin1Char('"')) && uuid.endsWith(QLatin1Char('"')))
        uuid = uuid.mid(1, uuid.size() - 2);
    if (uuid.contains(QLatin1Char('=')))
        return QString();
    return uuid;
}
