// The daemon's value types: defaults, operation identifiers, order, and their
// registration with the meta-type and D-Bus type systems.

#include "daemonsamples.h"
#include "dbustypes.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// Probe's bus connection matches these and the signal name Value without naming a sender, so it
// also receives the signals this process sends.
const QString ProbePath = QStringLiteral("/com/corvel/test/TypeProbe");
const QString ProbeInterface = QStringLiteral("com.corvel.test.TypeProbe");

// A D-Bus argument as nested variant lists, whatever its types, so that two
// messages can be compared without the types' own readers.
QVariant decode(const QVariant &value)
{
    // Values Qt already read into basic types end the recursion and are returned unchanged.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return value;
    const QDBusArgument argument = value.value<QDBusArgument>();
    QVariantList items;
    // Structures and arrays both become a list of their decoded elements, so only element values
    // and their nesting are compared. Any other kind of argument, such as a map, becomes an empty
    // list.
    if (argument.currentType() == QDBusArgument::StructureType) {
        argument.beginStructure();
        // asVariant reads the next element and moves past it. A nested structure or array comes
        // back as another QDBusArgument and is decoded in turn.
        while (!argument.atEnd())
            items.append(decode(argument.asVariant()));
        argument.endStructure();
    } else if (argument.currentType() == QDBusArgument::ArrayType) {
        argument.beginArray();
        while (!argument.atEnd())
            items.append(decode(argument.asVariant()));
        argument.endArray();
    }
    return items;
}

} // namespace

// Sends a value as the one argument of a signal to itself, through the bus.
class Probe : public QObject
{
    Q_OBJECT

public:
    Probe()
    {
        // The slot takes the whole QDBusMessage, so custom types arrive unread as QDBusArgument
        // and the message's signature stays available.
        QDBusConnection::systemBus().connect(QString(), ProbePath, ProbeInterface,
                                             QStringLiteral("Value"), this,
                                             SLOT(onValue(QDBusMessage)));
    }

    QDBusMessage roundTrip(const QVariant &value)
    {
        // spy.wait runs the event loop until received fires or 5000 ms pass, which is how the
        // signal sent below is delivered back to onValue.
        QSignalSpy spy(this, &Probe::received);
        QDBusMessage signal = QDBusMessage::createSignal(ProbePath, ProbeInterface,
                                                         QStringLiteral("Value"));
        signal << value;
        // A failed send or a timeout gives back an empty message, whose signature then fails the
        // comparison against the expected one.
        if (!QDBusConnection::systemBus().send(signal) || !spy.wait(5000))
            return QDBusMessage();
        return m_last;
    }

Q_SIGNALS:
    void received();

private Q_SLOTS:
    void onValue(const QDBusMessage &message)
    {
        m_last = message;
        Q_EMIT received();
    }

private:
    QDBusMessage m_last;
};

class TestDBusTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs private slots in the order they are declared. This slot comes first and
    // registers the types that every later slot relies on.
    void typesHaveNoDBusFormBeforeRegistration();
    void registeredTypesTravelAsTheirStructure_data();
    void registeredTypesTravelAsTheirStructure();
    void registeringTwiceChangesNothing();
    void requestsMakeAFreshOperationId();
    void defaultsAreTheStatedOnes();
    void backupInfoOrdersByStartTimeAlone();
};

// Must run first: nothing has registered the types yet.
void TestDBusTypes::typesHaveNoDBusFormBeforeRegistration()
{
    // typeToSignature returns null for a type with no D-Bus marshalling registered.
    QVERIFY(QDBusMetaType::typeToSignature(QMetaType::fromType<BackupInfo>()) == nullptr);
    QVERIFY(QDBusMetaType::typeToSignature(QMetaType::fromType<SystemBackupRequest>()) == nullptr);
    registerDBusMetaTypes();
}

void TestDBusTypes::registeredTypesTravelAsTheirStructure_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("signature");

    // Both restore requests carry a whole BackupInfo after two strings, so their expected
    // signature is built from this one.
    const QString backup = QStringLiteral("(sstsiistsssbitssiss)");
    // Non-default values make the round trip carry something other than the defaults checked in
    // defaultsAreTheStatedOnes.
    V20Response response;
    response.retCode = 3;
    response.progress = 40;
    response.errMsg = QStringLiteral("failed");
    response.autoReboot = true;

    // Each row's tag must match the type's registered name exactly, because the test looks the
    // type up by its tag.
    QTest::newRow("V20BackupReq") << QVariant::fromValue(sampleV20Backup()) << "(ssissi)";
    QTest::newRow("V20RestoreReq") << QVariant::fromValue(sampleV20Restore()) << "(ssissbi)";
    QTest::newRow("V20Response") << QVariant::fromValue(response) << "(ssiiisb)";
    QTest::newRow("SystemCloneRequest") << QVariant::fromValue(sampleClone()) << "(sssssit)";
    QTest::newRow("GhostLogQuery") << QVariant::fromValue(sampleQuery<GhostLogQuery>()) << "(ittisb)";
    QTest::newRow("OperateLogQuery") << QVariant::fromValue(sampleQuery<OperateLogQuery>()) << "(ittisb)";
    QTest::newRow("UserDataBackupRequest") << QVariant::fromValue(sampleDataBackup()) << "(sssssasass)";
    QTest::newRow("BackupInfo") << QVariant::fromValue(sampleBackup()) << backup;
    QTest::newRow("UserDataRestoreRequest")
        << QVariant::fromValue(sampleRestore<UserDataRestoreRequest>()) << "(ss" + backup + ")";
    QTest::newRow("SystemBackupRequest") << QVariant::fromValue(sampleSystemBackup()) << "(ssissss)";
    QTest::newRow("SystemRestoreRequest")
        << QVariant::fromValue(sampleRestore<SystemRestoreRequest>()) << "(ss" + backup + ")";
}

void TestDBusTypes::registeredTypesTravelAsTheirStructure()
{
    QFETCH(QVariant, value);
    QFETCH(QString, signature);
    const QMetaType type = value.metaType();
    QCOMPARE(QMetaType::fromName(QTest::currentDataTag()), type);
    QCOMPARE(QString::fromLatin1(QDBusMetaType::typeToSignature(type)), signature);

    Probe probe;
    const QDBusMessage sent = probe.roundTrip(value);
    QCOMPARE(sent.signature(), signature);

    // What the type's reader takes back travels exactly as the original did.
    QVariant readBack(type);
    QVERIFY(QDBusMetaType::demarshall(sent.arguments().constFirst().value<QDBusArgument>(), type,
                                      readBack.data()));
    const QDBusMessage again = probe.roundTrip(readBack);
    // Comparing the decoded forms shows that reading and writing back are symmetric, without
    // relying on an equality operator for the types.
    QCOMPARE(decode(again.arguments().constFirst()), decode(sent.arguments().constFirst()));
}

void TestDBusTypes::registeringTwiceChangesNothing()
{
    const int id = QMetaType::fromName("BackupInfo").id();
    // A second registration must keep both the meta-type id and the D-Bus signature.
    registerDBusMetaTypes();
    QCOMPARE(QMetaType::fromName("BackupInfo").id(), id);
    QCOMPARE(QMetaType::fromType<BackupInfo>().id(), id);
    QCOMPARE(QDBusMetaType::typeToSignature(QMetaType::fromType<BackupInfo>()),
             "(sstsiistsssbitssiss)");
}

void TestDBusTypes::requestsMakeAFreshOperationId()
{
    // The pattern requires braces and lowercase hex digits in the 8-4-4-4-12 groups that
    // QUuid::toString gives by default.
    const QRegularExpression braced(QStringLiteral(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    // Each default construction makes a new identifier, while copying keeps the existing one.
    const SystemBackupRequest first;
    const SystemBackupRequest second;
    QVERIFY(braced.match(first.operateID).hasMatch());
    QVERIFY(braced.match(second.operateID).hasMatch());
    QVERIFY(first.operateID != second.operateID);
    const SystemBackupRequest copy = first;
    QCOMPARE(copy.operateID, first.operateID);

    QVERIFY(braced.match(V20BackupReq().operateID).hasMatch());
    QVERIFY(braced.match(V20RestoreReq().operateID).hasMatch());
    QVERIFY(braced.match(V20Response().operateID).hasMatch());
    // The other requests get theirs from the code that fills them.
    QVERIFY(SystemCloneRequest().operateID.isEmpty());
    QVERIFY(UserDataBackupRequest().operateID.isEmpty());
    QVERIFY(SystemRestoreRequest().operateID.isEmpty());
}

void TestDBusTypes::defaultsAreTheStatedOnes()
{
    const BackupInfo info;
    QCOMPARE(info.operateType, -1);
    QCOMPARE(info.recoveryType, -1);
    // status is the one default here that is not -1 or 0.
    QCOMPARE(info.status, 2);
    QCOMPARE(info.SubmissionType, -1);
    QCOMPARE(info.systemEnvType, -1);
    QCOMPARE(info.startTime, quint64(0));
    QCOMPARE(info.backupDeviceRemovable, false);

    const Response response;
    QCOMPARE(response.retCode, -1);
    QCOMPARE(response.progress, 0);
    QCOMPARE(response.remainSecond, 0);
    QCOMPARE(response.ostreeOperate, -1);
    QCOMPARE(response.operateType, -1);

    const V20Response v20;
    QCOMPARE(v20.operateType, -1);
    QCOMPARE(v20.retCode, -1);
    QCOMPARE(v20.progress, 0);
    QCOMPARE(v20.autoReboot, false);

    const V20RestoreReq restore;
    QCOMPARE(restore.formatData, false);
    QCOMPARE(restore.actionType, 0);

    const GhostLogQuery query;
    QCOMPARE(query.queryType, -1);
    QCOMPARE(query.reserved, 0);
    QCOMPARE(query.flag, true);

    const SystemCloneRequest clone;
    QCOMPARE(clone.operateType, 0);
    QCOMPARE(clone.totalSize, quint64(0));
}

void TestDBusTypes::backupInfoOrdersByStartTimeAlone()
{
    QList<BackupInfo> records;
    // The ten times include ties, zero and the largest quint64, so the ordering is checked with
    // repeated keys and at the top of the range.
    const quint64 times[] = {5, 0, 3, 0, 5, ~quint64(0), 1, 0, 3, 5};
    for (quint64 time : times) {
        BackupInfo info;
        info.startTime = time;
        // operateID records each record's original index. After sorting, the sorted id list shows
        // that no record was lost or duplicated.
        info.operateID = QString::number(records.size());
        info.remark = QStringLiteral("row");
        records.append(info);
    }

    // std::sort is not stable, so tied records may end up in any order. The checks therefore cover
    // only non-decreasing start times and the set of ids.
    std::sort(records.begin(), records.end());

    QCOMPARE(records.size(), 10);
    for (int i = 1; i < records.size(); ++i)
        QVERIFY(records.at(i - 1).startTime <= records.at(i).startTime);
    QStringList ids;
    for (const BackupInfo &info : records)
        ids.append(info.operateID);
    ids.sort();
    QCOMPARE(ids, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // The largest value sorts last, so the comparison treats it as greater than every other start
    // time.
    QCOMPARE(records.last().startTime, ~quint64(0));

    BackupInfo early;
    BackupInfo late;
    late.startTime = 2;
    QVERIFY(early < late);
    QVERIFY(!(late < early));
    late.startTime = 0;
    // Records with equal start times compare as equivalent in both directions.
    QVERIFY(!(early < late) && !(late < early));
    // QVariant::compare reaches operator< through the meta-type, so the same ordering holds for
    // values held in variants.
    QCOMPARE(QVariant::compare(QVariant::fromValue(early), QVariant::fromValue(sampleBackup())),
             QPartialOrdering::Less);
}

QTEST_GUILESS_MAIN(TestDBusTypes)
#include "tst_dbustypes.moc"
