// Stand-in for the atomic-upgrade service on the system bus. The versions
// and their submissions are the script's, e.g.
//
//   "ListVersion": {"reply": [["v23.1", "v23.2"]]},
//   "QuerySubject": {"reply": [["{\"SubmissionType\": 2}"]]}
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("org.corvel.AtomicUpgrade1"), [](SimService &sim) {
        sim.addObject(QStringLiteral("/org/corvel/AtomicUpgrade1"),
                      {QStringLiteral(":/dbus/org.corvel.AtomicUpgrade1.xml")});
    });
}
