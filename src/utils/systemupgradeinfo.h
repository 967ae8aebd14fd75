#pragma once

#include <QJsonObject>
#include <QString>

/// The A/B system upgrade state in a clone image's description.
struct SystemUpgradeInfo
{
    QString rootUuid;
    QString rootPath;
    QString mountPoint;
    bool isSystemUpgrade = false;

    QJsonObject toJson() const;
    void fromJson(const QJsonObject &object);
};
