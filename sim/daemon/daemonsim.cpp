// The backup daemon as the programs see it on the system bus, scripted by a
// JSON scenario. Reports that follow a request carry the request's own
// operation identifier as ${operateID}. demo-scenario.json describes a small
// machine with backups whose operations run for a few seconds:
//
//   yra-daemon-sim --bus system --script sim/daemon/demo-scenario.json
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("com.corvel.yrarecovery"), [](SimService &sim) {
        sim.addObject(QStringLiteral("/com/corvel/yrarecovery"),
                      {QStringLiteral(":/dbus/com.corvel.daemon.yrarecovery.xml")});
        // Where each request struct keeps its operation identifier.
        const QString head = QStringLiteral("0.0");
        const QString second = QStringLiteral("0.1");
        sim.setPlaceholder(QStringLiteral("operateID"), {
            {QStringLiteral("BackupV20"), head},
            {QStringLiteral("CancelBackupOrRestore20"), head},
            {QStringLiteral("Remove"), head},
            {QStringLiteral("SystemRestoreV20"), head},
            {QStringLiteral("CheckIncSystemBackupSpace"), head},
            {QStringLiteral("SystemBackup"), head},
            {QStringLiteral("CreateYImg"), second},
            {QStringLiteral("CheckUserDataBackupSpace"), QStringLiteral("0.4")},
            {QStringLiteral("UserDataBackup"), QStringLiteral("0.4")},
            {QStringLiteral("UserDataRestore"), second},
            {QStringLiteral("RemoveBackupInfo"), second},
            {QStringLiteral("SystemRestore"), second},
            {QStringLiteral("OStreeFactoryRestore"), second},
        });
    });
}
