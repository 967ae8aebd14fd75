// Packs or unpacks with a SquashfsTask in a process of its own, so that the
// processor count it keeps is the one the test's lscpu gives, and waits for
// the task to finish.
//
//   squashfsprobe pack SOURCE IMAGE
//   squashfsprobe unpack IMAGE DESTINATION

#include "squashfstask.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return 2;
    SquashfsTask task;
    QObject::connect(&task, &QThread::finished, &app, &QCoreApplication::quit);
    const bool started = arguments.at(1) == QLatin1String("pack")
                             ? task.makeSquashfs(arguments.at(2), arguments.at(3))
                             : task.extractSquashfs(arguments.at(2), arguments.at(3));
    if (!started)
        return 1;
    app.exec();
    task.wait();
    return 0;
}
