// Stand-in for the access-control service on the system bus.
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("org.corvel.brom1"), [](SimService &sim) {
        sim.addObject(QStringLiteral("/org/corvel/brom1/AccessControl"),
                      {QStringLiteral(":/dbus/org.corvel.brom1.AccessControl.xml")});
    });
}
