#pragma once

#include <QJsonObject>
#include <QString>

/// One entry of the boot list: a system snapshot that the boot menu can
/// start, with the running system's kernel and initrd.
struct BootVersionInfo
{
    QString version;
    QString kernel;
    QString initrd;
    QString scheme;
    QString display;
    QString uuid;
};

/// The entry as a JSON object of its six texts.
QJsonObject writeBootVersionJson(const BootVersionInfo &info);
