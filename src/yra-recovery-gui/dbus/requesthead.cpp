/*
 * Writes the three head keys that start the JSON object of each request built on RequestHead.
 */
#include "requesthead.h"

QJsonObject writeRequestHeadJson(const RequestHead &head)
{
    return QJsonObject{
        {QLatin1String("operateID"), head.operateID},
        {QLatin1String("userName"), QString()},
        {QLatin1String("operateType"), head.operateType},
    };
}
