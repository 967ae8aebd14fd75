// Stand-in for the disk service UDisks2 on the system bus: the manager and
// every block device below /org/freedesktop/UDisks2/block_devices. Which
// devices exist and what their properties are is the script's: answer
// GetBlockDevices with their paths and org.freedesktop.DBus.Properties.Get
// per path, e.g.
//
//   "Get": [{"when": {"path": "/org/freedesktop/UDisks2/block_devices/sda1", "1": "IdUUID"},
//            "reply": [{"@type": "s", "value": "0c6f...-uuid"}]},
//           {"when": {"1": "MountPoints"},
//            "reply": [{"@type": "aay", "value": ["/media/data\u0000"]}]}]
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("org.freedesktop.UDisks2"), [](SimService &sim) {
        const QString xml = QStringLiteral(":/dbus/org.freedesktop.UDisks2.xml");
        sim.addObject(QStringLiteral("/org/freedesktop/UDisks2/Manager"), {xml});
        sim.addObject(QStringLiteral("/org/freedesktop/UDisks2/block_devices"), {xml}, true);
    });
}
