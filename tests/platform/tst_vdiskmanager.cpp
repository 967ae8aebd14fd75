// The disk service's client against the UDisks2 simulator.

#include "simprocess.h"
#include "vblockdevice.h"
#include "vdiskmanager.h"

#include <QTest>

#include <memory>

namespace {

// Name the simulator is started under, and the service the disk client is expected to call.
const QString Service = QStringLiteral("org.freedesktop.UDisks2");
const QString Devices = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
const QString Sda1 = Devices + QStringLiteral("sda1");
const QString Sdb1 = Devices + QStringLiteral("sdb1");

// Builds one scripted answer to a property Get: when the call's path matches and its argument "1",
// the property name as the Get args check shows, matches, the simulator replies with one value of
// the given D-Bus type.
QJsonObject propertyAnswer(const QString &path, const QString &name, const QString &type,
                     const QJsonValue &value)
{
    return QJsonObject{{"when", QJsonObject{{"path", path}, {"1", name}}},
                       {"reply", QJsonArray{QJsonObject{{"@type", type}, {"value", value}}}}};
}

// Script for two block devices, sda1 unmounted and sdb1 mounted. The first Mount entry matches
// only sdb1 and fails with AlreadyMounted; the second has no condition and gives a mount path for
// any other device.
QJsonObject twoDisks()
{
    return QJsonObject{{"methods", QJsonObject{
        {"GetBlockDevices", QJsonObject{{"reply", QJsonArray{QJsonArray{Sda1, Sdb1}}}}},
        {"Get", QJsonArray{
            propertyAnswer(Sda1, "IdUUID", "s", "3b1c0f3e-root"),
            propertyAnswer(Sdb1, "IdUUID", "s", "9f00aa12-data"),
            propertyAnswer(Sdb1, "MountPoints", "aay", QJsonArray{QString(QStringLiteral("/media/user/DATA") + QChar(0))}),
            propertyAnswer(Sda1, "MountPoints", "aay", QJsonArray()),
        }},
        {"Mount", QJsonArray{
            QJsonObject{{"when", QJsonObject{{"path", Sdb1}}},
                        {"error", QJsonObject{{"name", "org.freedesktop.UDisks2.Error.AlreadyMounted"},
                                              {"message", "Device /dev/sdb1 is already mounted"}}}},
            QJsonObject{{"reply", QJsonArray{"/media/user/ROOT"}}}}},
    }}};
}

} // namespace

class TestVDiskManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheManagersBlockDevices();
    void readsTheUuidAfreshAtEveryCall();
    void mountReturnsTheMountPath();
    void failedMountGivesTheErrorWithABlank();
    void failedMountWithoutMessageStillHasABlank();
    void mountPointsComeWithoutTheirNulBytes();
    void unmountAsksTheService();
    void missingServiceGivesEmptyAnswers();

private:
    std::unique_ptr<SimProcess> m_sim;
};

void TestVDiskManager::init()
{
    // YRA_UDISKS2_SIM is a build-time macro naming the simulator to run; a new simulator for each
    // test keeps recorded calls and script updates from carrying over.
    m_sim = std::make_unique<SimProcess>(QStringLiteral(YRA_UDISKS2_SIM), Service);
    m_sim->setScript(twoDisks());
    QVERIFY(m_sim->start());
}

void TestVDiskManager::cleanup()
{
    // missingServiceGivesEmptyAnswers relies on this reset leaving the service absent.
    m_sim.reset();
}

void TestVDiskManager::listsTheManagersBlockDevices()
{
    QCOMPARE(VDiskManager::blockDevices(), QStringList({Sda1, Sdb1}));
    const QJsonArray calls = m_sim->control().calls(QStringLiteral("GetBlockDevices"));
    QCOMPARE(calls.size(), 1);
    // The device list comes from one GetBlockDevices call on the Manager object, with an empty
    // options dictionary.
    QCOMPARE(calls.at(0)["path"].toString(), QStringLiteral("/org/freedesktop/UDisks2/Manager"));
    QCOMPARE(calls.at(0)["signature"].toString(), QStringLiteral("a{sv}"));
    QCOMPARE(calls.at(0)["args"].toArray(), QJsonArray{QJsonObject()});
}

void TestVDiskManager::readsTheUuidAfreshAtEveryCall()
{
    std::unique_ptr<VBlockDevice> device(VDiskManager::createBlockDevice(Sda1));
    // createBlockDevice gives an object without a parent, so the caller owns it and unique_ptr
    // deletes it.
    QVERIFY(!device->parent());
    QCOMPARE(device->path(), Sda1);
    QCOMPARE(device->idUUID(), QStringLiteral("3b1c0f3e-root"));

    // The script changes after the first read, and the second read must see the new value, so
    // idUUID asks the service each time rather than reusing an earlier answer.
    QVERIFY(m_sim->control().updateScript(QJsonObject{
        {"Get", QJsonArray{propertyAnswer(Sda1, "IdUUID", "s", "0000-reformatted")}}}));
    device->setWatchChanges(true);
    QCOMPARE(device->idUUID(), QStringLiteral("0000-reformatted"));
    const QJsonArray gets = m_sim->control().calls(QStringLiteral("Get"));
    // Each read is a Get of IdUUID on the Block interface.
    QCOMPARE(gets.last()["args"].toArray(),
             QJsonArray({"org.freedesktop.UDisks2.Block", "IdUUID"}));
}

void TestVDiskManager::mountReturnsTheMountPath()
{
    std::unique_ptr<VBlockDevice> device(VDiskManager::createBlockDevice(Sda1));
    QCOMPARE(device->mount({}), QStringLiteral("/media/user/ROOT"));
    // After a successful mount, lastError stays invalid.
    QVERIFY(!device->lastError().isValid());
    const QJsonArray calls = m_sim->control().calls(QStringLiteral("Mount"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0)["path"].toString(), Sda1);
    QCOMPARE(calls.at(0)["interface"].toString(), QStringLiteral("org.freedesktop.UDisks2.Filesystem"));
    // Mount is sent on the Filesystem interface at the device's path, with an empty options
    // dictionary.
    QCOMPARE(calls.at(0)["args"].toArray(), QJsonArray{QJsonObject()});
}

void TestVDiskManager::failedMountGivesTheErrorWithABlank()
{
    std::unique_ptr<VBlockDevice> device(VDiskManager::createBlockDevice(Sdb1));
    const QString result = device->mount({});
    // Instead of a path, a failed mount returns the error name and message joined by a colon and a
    // blank.
    QCOMPARE(result, QStringLiteral("org.freedesktop.UDisks2.Error.AlreadyMounted: "
                                    "Device /dev/sdb1 is already mounted"));
    QCOMPARE(device->lastError().name(), QStringLiteral("org.freedesktop.UDisks2.Error.AlreadyMounted"));
}

void TestVDiskManager::failedMountWithoutMessageStillHasABlank()
{
    // A single object without a condition replaces both Mount entries, so every Mount fails with
    // an empty message.
    QVERIFY(m_sim->control().updateScript(QJsonObject{
        {"Mount", QJsonObject{{"error", QJsonObject{{"name", "org.freedesktop.UDisks2.Error.Failed"},
                                                    {"message", ""}}}}}}));
    std::unique_ptr<VBlockDevice> device(VDiskManager::createBlockDevice(Sda1));
    const QString result = device->mount({});
    QVERIFY(!result.isEmpty());
    // Even when the message is empty, the result keeps the blank after the error name.
    QVERIFY(result.contains(QLatin1Char(' ')));
}

void TestVDiskManager::mountPointsComeWithoutTheirNulBytes()
{
    std::unique_ptr<VBlockDevice> mounted(VDiskManager::createBlockDevice(Sdb1));
    // The trailing NUL from the script is removed, so the bytes equal the plain path.
    QCOMPARE(mounted->mountPoints(), QByteArrayList{"/media/user/DATA"});
    QCOMPARE(QString::fromUtf8(mounted->mountPoints().constFirst()), QStringLiteral("/media/user/DATA"));
    std::unique_ptr<VBlockDevice> unmounted(VDiskManager::createBlockDevice(Sda1));
    // An empty aay gives an empty list.
    QVERIFY(unmounted->mountPoints().isEmpty());
}

void TestVDiskManager::unmountAsksTheService()
{
    std::unique_ptr<VBlockDevice> device(VDiskManager::createBlockDevice(Sdb1));
    device->unmount({});
    const QJsonArray calls = m_sim->control().calls(QStringLiteral("Unmount"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0)["path"].toString(), Sdb1);
    // Unmount, like Mount, goes to the device's own path with an empty options dictionary.
    QCOMPARE(calls.at(0)["args"].toArray(), QJsonArray{QJsonObject()});
}

void TestVDiskManager::missingServiceGivesEmptyAnswers()
{
    // With the simulator gone nothing owns the service name, so each call fails.
    m_sim.reset();
    QVERIFY(VDiskManager::blockDevices().isEmpty());
    std::unique_ptr<VBlockDevice> device(VDiskManager::createBlockDevice(Sda1));
    QVERIFY(device->idUUID().isEmpty());
    QVERIFY(device->mountPoints().isEmpty());
    const QString result = device->mount({});
    // Reads give empty values, while mount reports the D-Bus error name in the same name, colon
    // and blank form.
    QVERIFY(result.startsWith(QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown: ")));
}

QTEST_GUILESS_MAIN(TestVDiskManager)
#include "tst_vdiskmanager.moc"
