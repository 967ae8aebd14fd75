// A program that claims a single-instance key, for the single-instance test.
//
//   vekta-instance-helper <key> wait|busy|hold [arguments...]
//
// Prints "first" or "second". A second instance exits with 1 at once. A
// first one prints "new <pid> <arguments joined by |>" for the next start
// of the same key and exits with 0 ("wait"), does the same after keeping
// its event loop blocked until a line arrives on its standard input
// ("busy"), or runs until it is killed ("hold").

#include "vapplication.h"
#include "vguiapplicationhelper.h"

#include <cstdio>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VApplication;

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args.at(2);
    QObject::connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::newProcessInstance,
                     &app, [&](qint64 pid, const QStringList &arguments) {
                         std::printf("new %lld %s\n", static_cast<long long>(pid),
                                     qPrintable(arguments.mid(1).join(QLatin1Char('|'))));
                         std::fflush(stdout);
                         if (mode != QLatin1String("hold"))
                             app.quit();
                     });
    if (!app.setSingleInstance(args.at(1))) {
        std::printf("second\n");
        std::fflush(stdout);
        return 1;
    }
    std::printf("first\n");
    std::fflush(stdout);
    if (mode == QLatin1String("busy")) {
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 3;
    }
    return app.exec();
}
