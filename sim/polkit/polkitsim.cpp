// Stand-in for the polkit authority. Answers are scripted per action with
// "when" on the action argument ("1"); an action without an answer is
// refused, as polkit refuses what no policy allows. The call log keeps the
// subject ("0": kind and details such as pid, start-time and uid) and the
// flags ("3") of every check.
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("org.freedesktop.PolicyKit1"), [](SimService &sim) {
        sim.addObject(QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
                      {QStringLiteral(":/dbus/org.freedesktop.PolicyKit1.Authority.xml")});
    });
}
