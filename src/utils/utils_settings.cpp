/*
 * Reads values from INI files: the program's settings file under SysRoot, or a file the caller
 * names. Each read opens the file afresh, so no state is kept between calls.
 */
#include "utils.h"

#include "constants.h"
#include "sysroot.h"

#include <QPair>
#include <QSettings>

namespace {

QString settingsFilePath()
{
    return SysRoot::path(CONFIG_FILE_PATH);
}

QVariant readValue(const QString &path, const QString &group, const QString &key)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(group);
    const QVariant value = settings.value(key);
    settings.endGroup();
    return value;
}

// Module number -> (key, allowed layout ids; the first is the default).
QMap<int, QPair<QString, QList<int>>> layoutTable()
{
    return {
        {1, {UI_LAYOUT_BACKUP_KEY, {1001, 1002}}},
        {2, {UI_LAYOUT_RESTORE_KEY, {2001, 2002}}},
        {3, {UI_LAYOUT_ADVANCE_KEY, {3001, 3002}}},
    };
}

} // namespace

namespace Utils {

QStringList getBackupDeviceUuidList(const QString &name)
{
    // Only the .ini suffix of name is checked; the values always come from the settings file.
    if (!name.endsWith(QLatin1String(".ini")))
        return {};

    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.beginGroup(BACKUP_GROUP);
    const QString current = settings.value(DEVICE_UUID_KEY).toString();
    const QString history = settings.value(HISTORY_DEVICE_UUID_KEY).toString();
    settings.endGroup();

    // History comes first and the current UUID last; removeDuplicates keeps first occurrences, so
    // a current UUID already in history stays at its history position.
    QStringList uuids = history.split(QLatin1Char(','), Qt::SkipEmptyParts);
    uuids.append(current);
    uuids.removeDuplicates();
    return uuids;
}

int getGhostPolicy(const QString &path)
{
    bool ok = false;
    const int policy = readValue(path, GHOST_GROUP, GHOST_POLICY_KEY).toInt(&ok);
    // -1 when the key is missing or not an integer.
    return ok ? policy : -1;
}

bool checkGhostPolicy()
{
    return getGhostPolicy(settingsFilePath()) == 5;
}

int getUiLayout(int module)
{
    const auto table = layoutTable();
    const auto entry = table.constFind(module);
    if (entry == table.constEnd())
        return -1;

    const QList<int> &allowed = entry->second;
    const int layout = readValue(settingsFilePath(), LAYOUT_GROUP, entry->first).toInt();
    // A stored layout outside the allowed list, or none at all, falls back to the first id: module
    // 2 with 2003 stored gives 2001. An unknown module gives -1.
    return allowed.contains(layout) ? layout : allowed.first();
}

int getOSMajorVersion(const QString &path)
{
    return readValue(path, QStringLiteral("Version"), QStringLiteral("MajorVersion")).toInt();
}

} // namespace Utils
