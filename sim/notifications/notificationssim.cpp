// Stand-in for the desktop notification service on the session bus. Without
// a script every notification is accepted with the id 0; a test scripts
// "Notify" to answer with an id or an error.
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("org.freedesktop.Notifications"), [](SimService &sim) {
        sim.addObject(QStringLiteral("/org/freedesktop/Notifications"),
                      {QStringLiteral(":/dbus/org.freedesktop.Notifications.xml")});
    });
}
