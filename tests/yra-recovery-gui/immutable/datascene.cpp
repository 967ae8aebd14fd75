/*
 * Helpers for the data backup walks. grantDataActions gives the polkit simulator a script that
 * grants both the administrator and the ordinary-user action. removablePartitions and partition
 * build the daemon's answer listing one removable disk with the given partitions. lastArgs reads
 * back the arguments of a recorded daemon call, and json turns an object into the compact text
 * those answers carry.
 */
#include "datascene.h"

#include "polkitactions.h"
#include "polkitsimscript.h"

#include <QJsonDocument>

namespace DataScene {

bool grantDataActions(SystemBackupScene &scene)
{
    using namespace PolkitSimScript;
    // updateScript changes the checks of the simulator that is already running, so it is called
    // after scene.start, whose own setScript would otherwise replace them.
    return scene.polkit.control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, granted()),
                                                       forAction(COMMON_USER_AUTH_ACTION_ID, granted())}));
}

QJsonObject partition(const QString &name, const QString &fsType, const QString &uuid, bool dataBackup)
{
    // Sizes are fixed decimal texts: 120 GiB in all, 8 GiB used, 112 GiB free; dataBackup sets
    // both support flags to the same value.
    return {{QStringLiteral("name"), name},
            {QStringLiteral("fsType"), fsType},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("size"), QStringLiteral("128849018880")},
            {QStringLiteral("used"), QStringLiteral("8589934592")},
            {QStringLiteral("free"), QStringLiteral("120259084288")},
            {QStringLiteral("fsTypeSupported"), dataBackup},
            {QStringLiteral("fsTypeSupportedDataBackup"), dataBackup},
            {QStringLiteral("externalDevice"), true}};
}

QJsonObject removablePartitions(const QJsonArray &partitions)
{
    // Always a single disk, /dev/sdb of 120 GiB, whatever the partitions say.
    const QJsonObject disks{
        {QStringLiteral("disks"), QJsonArray{QJsonObject{{QStringLiteral("disk"), QStringLiteral("/dev/sdb")},
                                                         {QStringLiteral("size"), QStringLiteral("128849018880")},
                                                         {QStringLiteral("partitions"), partitions}}}}};
    // The disks object travels as one compact JSON text, the reply's only argument.
    return ShellScene::reply({json(disks)});
}

QJsonArray lastArgs(SystemBackupScene &scene, const QString &member)
{
    const QJsonArray calls = scene.shell.daemon.control().calls(member);
    // Returns an empty array when the member was never called; otherwise the args of the most
    // recent call in the daemon's log.
    return calls.isEmpty() ? QJsonArray() : calls.last().toObject().value(QStringLiteral("args")).toArray();
}

QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace DataScene
