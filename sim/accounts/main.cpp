// Stand-in for an accounts service on the system bus: the manager at
// /com/corvel/daemon/Accounts and the user objects below it. Which users
// exist and what their properties are is the script's, e.g.
//
//   "FindUserByName": {"reply": ["/com/corvel/daemon/Accounts/User1000"]},
//   "Get": [{"when": {"1": "Groups"}, "reply": [{"@type": "as", "value": ["sudo"]}]},
//           {"when": {"1": "AccountType"}, "reply": [{"@type": "i", "value": 0}]}]
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("com.corvel.daemon.Accounts"), [](SimService &sim) {
        const QString xml = QStringLiteral(":/dbus/com.corvel.daemon.Accounts.xml");
        sim.addObject(QStringLiteral("/com/corvel/daemon/Accounts"), {xml}, true);
    });
}
