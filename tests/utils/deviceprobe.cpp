// Asks the device layer one of its questions whose first answer is kept for
// the rest of the process, once for each argument, and prints each answer on
// a line of its own. The tests run it as a fresh process per case.
//
//   deviceprobe fullDisk FSTAB...      "<result> <mount points joined by ,>"
//   deviceprobe systemDisks FSTAB...   "<disk names joined by ,>", "-" for none
//   deviceprobe severalDisks FSTAB...  "<result>"
//   deviceprobe mountPoints RUN...     "<name>=<mount point>" per device, per run

#include "device.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString answer(const QString &question, const QString &argument)
{
    if (question == QLatin1String("fullDisk")) {
        QStringList mountPoints{QStringLiteral("stale")};
        const bool fullDisk = Device::getFstabSystemMountPoints(argument, mountPoints);
        return text(fullDisk) + QLatin1Char(' ') + mountPoints.join(QLatin1Char(','));
    }
    if (question == QLatin1String("systemDisks")) {
        const QStringList names = Device::getSystemDiskNames(argument);
        return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
    }
    if (question == QLatin1String("severalDisks"))
        return text(Device::isEncryptedLvmOnSeveralDisks(argument));
    QStringList lines;
    for (const QSharedPointer<DeviceInfo> &info : Device::loadDeviceInfoList())
        lines.append(info->name + QLatin1Char('=') + info->mountPoint);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    const QString question = arguments.takeFirst();
    QTextStream out(stdout);
    for (const QString &argument : qAsConst(arguments))
        out << answer(question, argument) << '\n';
    return 0;
}
