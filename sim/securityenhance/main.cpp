// Stand-in for the security-enhancement service on the system bus.
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("com.corvel.daemon.SecurityEnhance"), [](SimService &sim) {
        sim.addObject(QStringLiteral("/com/corvel/daemon/SecurityEnhance"),
                      {QStringLiteral(":/dbus/com.corvel.daemon.SecurityEnhance.xml")});
    });
}
