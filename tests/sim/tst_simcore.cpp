// The simulator framework, driven over the private bus as a separate process.

#include "simprocess.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

// These must match the service name and object path registered by the sample simulator.
const QString Service = QStringLiteral("com.corvel.test.SampleService");
const QString SamplePath = QStringLiteral("/com/corvel/test/Sample");
const QString Interface = QStringLiteral("com.corvel.test.Sample");

QJsonObject json(const char *text)
{
    // Text that is not valid JSON gives an empty object.
    return QJsonDocument::fromJson(text).object();
}

QDBusMessage callSample(const QString &member, const QVariantList &args = {},
                        const QString &path = SamplePath, const QString &interface = Interface)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, member);
    message.setArguments(args);
    // Calls block for up to 5 seconds on the system bus. Failures come back as an ErrorMessage, so
    // each test inspects type().
    return QDBusConnection::systemBus().call(message, QDBus::Block, 5000);
}

QVariant structArgument(const QString &a, const QString &b, int c)
{
    // Builds one D-Bus struct of two strings and an int, which is the "(ssi)" signature that
    // Submit records.
    QDBusArgument arg;
    arg.beginStructure();
    arg << a << b << c;
    arg.endStructure();
    return QVariant::fromValue(arg);
}

} // namespace

// Collects the string argument of each Changed signal, in arrival order.
class SignalCatcher : public QObject
{
    Q_OBJECT
public:
    QStringList received;
public Q_SLOTS:
    // The connection is made by the SLOT text, so the parameter must stay one QString.
    void onChanged(const QString &text) { received.append(text); }
};

class TestSimCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void unscriptedMethodsAnswerZeroValuesOfTheirSignature();
    void repliesAreTypedByTheInterface_data();
    void repliesAreTypedByTheInterface();
    void callsAreRecordedWithSignatureAndDecodedArguments();
    void overloadsAreAnsweredApart();
    void errorsQueuesAndDelays();
    void replyMayCarryFewerValuesThanDeclared();
    void signalsFollowTheReplyWithPlaceholdersFilled();
    void answerIsChosenByArgumentsAndPath();
    void propertiesAnswerWithTypedVariantsOnSubPaths();
    void unknownMethodIsRefusedButRecorded();
    void controlInterfaceReplacesEmitsAndResets();

private:
    std::unique_ptr<SimProcess> m_sim;
};

void TestSimCore::init()
{
    // Every test gets a fresh simulator process whose start script answers Echo with a fixed
    // string. controlInterfaceReplacesEmitsAndResets checks that this reply is restored by reset.
    m_sim = std::make_unique<SimProcess>(QStringLiteral(YRA_SAMPLE_SIM), Service);
    m_sim->setScript(json(R"({"methods": {"Echo": {"reply": ["from the start script"]}}})"));
    QVERIFY(m_sim->start());
}

void TestSimCore::cleanup()
{
    // Destroys the simulator before the next init creates a new one, so script changes and
    // recorded calls never carry over between tests.
    m_sim.reset();
}

void TestSimCore::unscriptedMethodsAnswerZeroValuesOfTheirSignature()
{
    const QDBusMessage sum = callSample(QStringLiteral("Sum"), {1, 2});
    QCOMPARE(sum.type(), QDBusMessage::ReplyMessage);
    // With no script entry, the reply still has the out signature from the interface: Sum answers
    // a single zero int.
    QCOMPARE(sum.signature(), QStringLiteral("i"));
    QCOMPARE(sum.arguments().value(0).toInt(), 0);

    const QDBusMessage context = callSample(QStringLiteral("Context"));
    // Context declares five out values, so even an unscripted reply has the signature issii.
    QCOMPARE(context.signature(), QStringLiteral("issii"));

    const QDBusMessage quiet = callSample(QStringLiteral("Quiet"));
    QCOMPARE(quiet.type(), QDBusMessage::ReplyMessage);
    // Quiet declares no out values, so its reply is empty but is still a reply, not an error.
    QVERIFY(quiet.arguments().isEmpty());
}

void TestSimCore::repliesAreTypedByTheInterface_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("firstValue");

    QTest::newRow("string") << "Echo" << QVariantList{QStringLiteral("x")}
                            << R"({"Echo": {"reply": ["hello"]}})" << "s" << "hello";
    QTest::newRow("int") << "Sum" << QVariantList{1, 2} << R"({"Sum": {"reply": [42]}})" << "i" << "42";
    QTest::newRow("five values") << "Context" << QVariantList()
                                 << R"({"Context": {"reply": [0, "{id}", "alice", 23, 40]}})" << "issii" << "0";
    QTest::newRow("string list") << "List" << QVariantList() << R"({"List": {"reply": [["a", "b"]]}})" << "as"
                                 << "a";
    QTest::newRow("object paths") << "Paths" << QVariantList()
                                  << R"({"Paths": {"reply": [["/org/x/sda", "/org/x/sdb"]]}})" << "ao" << "";
}

void TestSimCore::repliesAreTypedByTheInterface()
{
    QFETCH(QString, member);
    QFETCH(QVariantList, args);
    QFETCH(QString, script);

    QVERIFY(m_sim->control().updateScript(QJsonDocument::fromJson(script.toUtf8()).object()));
    const QDBusMessage reply = callSample(member, args);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QTEST(reply.signature(), "signature");

    const QVariant first = reply.arguments().value(0);
    QFETCH(QString, firstValue);
    // String lists are compared by their first element. Other values are compared as text only
    // when the row gives one.
    if (first.metaType() == QMetaType::fromType<QStringList>())
        QCOMPARE(first.toStringList().value(0), firstValue);
    else if (!firstValue.isEmpty())
        QCOMPARE(first.toString(), firstValue);
}

void TestSimCore::callsAreRecordedWithSignatureAndDecodedArguments()
{
    QVERIFY(callSample(QStringLiteral("Submit"), {structArgument(QStringLiteral("u1"), QStringLiteral("{op}"), -1)})
                .type() == QDBusMessage::ReplyMessage);

    QVariantMap details{{QStringLiteral("pid"), QVariant::fromValue(QDBusVariant(uint(4242)))}};
    QDBusArgument subject;
    subject.beginStructure();
    subject << QStringLiteral("unix-process") << details;
    subject.endStructure();
    QDBusArgument noDetails;
    noDetails.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
    noDetails.endMap();
    // The details map is built with beginMap and endMap, so it has the type a{ss} even though it
    // is empty; a plain empty QVariantMap would be sent as a{sv}.
    callSample(QStringLiteral("Check"), {QVariant::fromValue(subject), QStringLiteral("com.corvel.action"),
                                         QVariant::fromValue(noDetails), uint(1), QString()});

    const QJsonArray submit = m_sim->control().calls(QStringLiteral("Submit"));
    QCOMPARE(submit.size(), 1);
    QCOMPARE(submit.at(0)[QStringLiteral("signature")].toString(), QStringLiteral("(ssi)"));
    // Recorded arguments are decoded to JSON: structs become arrays and the variant pid becomes
    // its plain number.
    QCOMPARE(submit.at(0)[QStringLiteral("args")].toArray(), json(R"({"a": [["u1", "{op}", -1]]})")["a"].toArray());

    const QJsonArray check = m_sim->control().calls(QStringLiteral("Check"));
    // The recorded signature is the call's full input signature, with the struct and the maps.
    QCOMPARE(check.at(0)[QStringLiteral("signature")].toString(), QStringLiteral("(sa{sv})sa{ss}us"));
    QCOMPARE(check.at(0)[QStringLiteral("args")].toArray(),
             json(R"({"a": [["unix-process", {"pid": 4242}], "com.corvel.action", {}, 1, ""]})")["a"].toArray());
    // calls() without a name returns every recorded call; only Submit and Check were made here.
    QCOMPARE(m_sim->control().calls().size(), 2);
}

void TestSimCore::overloadsAreAnsweredApart()
{
    // A key of the form "Poly(s)" scripts one overload by its input signature, so the string and
    // int calls get different answers.
    QVERIFY(m_sim->control().updateScript(json(R"J({"Poly(s)": {"reply": [1]}, "Poly(i)": {"reply": [2]}})J")));
    QCOMPARE(callSample(QStringLiteral("Poly"), {QStringLiteral("text")}).arguments().value(0).toInt(), 1);
    QCOMPARE(callSample(QStringLiteral("Poly"), {7}).arguments().value(0).toInt(), 2);

    const QJsonArray calls = m_sim->control().calls(QStringLiteral("Poly"));
    QCOMPARE(calls.at(0)[QStringLiteral("signature")].toString(), QStringLiteral("s"));
    QCOMPARE(calls.at(1)[QStringLiteral("signature")].toString(), QStringLiteral("i"));
}

void TestSimCore::errorsQueuesAndDelays()
{
    // ${arg:0} inserts the first argument into the error message. The queue answers in order and
    // then keeps repeating its last entry. delayMs holds the reply back.
    QVERIFY(m_sim->control().updateScript(json(R"({
        "Echo": {"error": {"name": "com.corvel.Error.Busy", "message": "busy ${arg:0}"}},
        "Sum": {"queue": [{"reply": [1]}, {"reply": [2]}, {"reply": [3]}]},
        "List": {"reply": [["late"]], "delayMs": 400}})")));

    const QDBusMessage error = callSample(QStringLiteral("Echo"), {QStringLiteral("now")});
    QCOMPARE(error.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(error.errorName(), QStringLiteral("com.corvel.Error.Busy"));
    QCOMPARE(error.errorMessage(), QStringLiteral("busy now"));

    QList<int> answers;
    for (int i = 0; i < 4; ++i)
        answers << callSample(QStringLiteral("Sum"), {0, 0}).arguments().value(0).toInt();
    // Four calls against three queued answers: 1, 2, 3, then the last entry, 3, again.
    QCOMPARE(answers, QList<int>({1, 2, 3, 3}));

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(callSample(QStringLiteral("List")).arguments().value(0).toStringList(), QStringList{"late"});
    // The reply cannot arrive before the 400 ms delay.
    QVERIFY(timer.elapsed() >= 400);
}

void TestSimCore::replyMayCarryFewerValuesThanDeclared()
{
    QVERIFY(m_sim->control().updateScript(
        json(R"({"Context": {"reply": [0, "id", "bob", 2], "replySignature": "issi"}})")));
    const QDBusMessage reply = callSample(QStringLiteral("Context"));
    QCOMPARE(reply.signature(), QStringLiteral("issi"));
    QCOMPARE(reply.arguments().size(), 4);
}

void TestSimCore::signalsFollowTheReplyWithPlaceholdersFilled()
{
    SignalCatcher catcher;
    // The signal subscription is made before the call, so none of the delayed signals can be
    // missed.
    QVERIFY(QDBusConnection::systemBus().connect(Service, SamplePath, Interface, QStringLiteral("Changed"),
                                                 &catcher, SLOT(onChanged(QString))));
    // Signals under "then" are sent after the reply. ${operateID} is the placeholder the sample
    // simulator fills from field 1 of argument 0, and ${arg:0.0} is field 0 of argument 0.
    QVERIFY(m_sim->control().updateScript(json(R"({"Submit": {"reply": [0], "then": [
        {"signal": "Changed", "args": ["{\"operateID\":\"${operateID}\",\"progress\":50}"], "delayMs": 100},
        {"signal": "Changed", "args": ["done ${operateID} by ${arg:0.0}"], "delayMs": 100}]}})")));

    QElapsedTimer timer;
    timer.start();
    const QDBusMessage reply = callSample(QStringLiteral("Submit"),
                                          {structArgument(QStringLiteral("carol"), QStringLiteral("{42}"), 0)});
    QCOMPARE(reply.arguments().value(0).toInt(), 0);
    // The reply arrives before either signal, since both are delayed.
    QVERIFY(catcher.received.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(catcher.received.size(), 2, 3000);
    // The two 100 ms delays add up, so both signals take at least 200 ms.
    QVERIFY(timer.elapsed() >= 200);
    QCOMPARE(catcher.received.at(0), QStringLiteral("{\"operateID\":\"{42}\",\"progress\":50}"));
    // For the struct ("carol", "{42}", 0), operateID is "{42}" and arg 0.0 is "carol".
    QCOMPARE(catcher.received.at(1), QStringLiteral("done {42} by carol"));
}

void TestSimCore::answerIsChosenByArgumentsAndPath()
{
    // Candidates are tried in order, and the first whose "when" conditions all match is used. A
    // key such as "0.1.pid" walks into argument 0, field 1, entry pid. The last candidate has no
    // conditions and acts as the default.
    QVERIFY(m_sim->control().updateScript(json(R"({"Check": [
        {"when": {"1": "com.corvel.admin", "0.1.pid": 7}, "reply": [[true, false, {}]]},
        {"when": {"1": "com.corvel.admin"}, "reply": [[false, true, {"polkit.retains_authorization_after_challenge": "1"}]]},
        {"reply": [[false, false, {}]]}]})")));

    auto check = [](const QString &action, uint pid) {
        QDBusArgument subject;
        subject.beginStructure();
        subject << QStringLiteral("unix-process")
                << QVariantMap{{QStringLiteral("pid"), QVariant::fromValue(QDBusVariant(pid))}};
        subject.endStructure();
        QDBusArgument details;
        details.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
        details.endMap();
        const QDBusMessage reply = callSample(QStringLiteral("Check"),
                                              {QVariant::fromValue(subject), action, QVariant::fromValue(details),
                                               uint(1), QString()});
        bool authorized = false, challenge = false;
        QMap<QString, QString> map;
        // The reply is a struct (bool, bool, map), which is read back and returned as text for
        // easy comparison.
        const QDBusArgument result = reply.arguments().value(0).value<QDBusArgument>();
        result.beginStructure();
        result >> authorized >> challenge >> map;
        result.endStructure();
        return QStringList{QString::number(authorized), QString::number(challenge), QString::number(map.size())};
    };

    // With the admin action and pid 7, both conditions hold, so the first candidate answers.
    QCOMPARE(check(QStringLiteral("com.corvel.admin"), 7), QStringList({"1", "0", "0"}));
    // Pid 8 fails the pid condition, so the second candidate answers: challenge is true and the
    // map has one entry.
    QCOMPARE(check(QStringLiteral("com.corvel.admin"), 8), QStringList({"0", "1", "1"}));
    // Another action matches neither conditional candidate, so the default answers.
    QCOMPARE(check(QStringLiteral("com.corvel.other"), 7), QStringList({"0", "0", "0"}));
}

void TestSimCore::propertiesAnswerWithTypedVariantsOnSubPaths()
{
    // The "path" condition matches the called object path. "@type": "aay" forces a typed variant,
    // and ${path} inserts the path of the call. The test relies on paths below the Devices object
    // being answered.
    QVERIFY(m_sim->control().updateScript(json(R"({"org.freedesktop.DBus.Properties.Get": [
        {"when": {"path": "/com/corvel/test/Devices/sda1", "1": "MountPoints"},
         "reply": [{"@type": "aay", "value": ["/media/backup\u0000"]}]},
        {"when": {"1": "IdUUID"}, "reply": ["uuid-of-${path}"]}]})")));

    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    const QDBusMessage mountPoints = callSample(QStringLiteral("Get"), {Interface, QStringLiteral("MountPoints")},
                                                QStringLiteral("/com/corvel/test/Devices/sda1"), properties);
    QCOMPARE(mountPoints.signature(), QStringLiteral("v"));
    // Get returns a variant; its content is an aay carried as a QDBusArgument, which is unpacked
    // here.
    const QDBusArgument points = mountPoints.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    QCOMPARE(points.currentSignature(), QStringLiteral("aay"));
    QByteArrayList list;
    points >> list;
    QCOMPARE(list, QByteArrayList{QByteArray("/media/backup\0", 14)});

    const QDBusMessage uuid = callSample(QStringLiteral("Get"), {Interface, QStringLiteral("IdUUID")},
                                         QStringLiteral("/com/corvel/test/Devices/sdb2"), properties);
    QCOMPARE(uuid.arguments().value(0).value<QDBusVariant>().variant().toString(),
             QStringLiteral("uuid-of-/com/corvel/test/Devices/sdb2"));
}

void TestSimCore::unknownMethodIsRefusedButRecorded()
{
    // Two strings do not fit Sum's declared int arguments, so the call is refused as an unknown
    // method.
    const QDBusMessage reply = callSample(QStringLiteral("Sum"), {QStringLiteral("not"), QStringLiteral("ints")});
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));

    const QJsonArray calls = m_sim->control().calls(QStringLiteral("Sum"));
    QCOMPARE(calls.size(), 1);
    // The refused call is still recorded, with the signature it was sent with.
    QCOMPARE(calls.at(0)[QStringLiteral("signature")].toString(), QStringLiteral("ss"));
}

void TestSimCore::controlInterfaceReplacesEmitsAndResets()
{
    QCOMPARE(callSample(QStringLiteral("Echo"), {QString()}).arguments().value(0).toString(),
             QStringLiteral("from the start script"));

    // setScript replaces the whole script, so Echo loses the start script's reply and falls back
    // to a zero value, an empty string.
    QVERIFY(m_sim->control().setScript(json(R"({"methods": {"Sum": {"reply": [9]}}})")));
    QCOMPARE(callSample(QStringLiteral("Echo"), {QString()}).arguments().value(0).toString(), QString());
    QCOMPARE(callSample(QStringLiteral("Sum"), {0, 0}).arguments().value(0).toInt(), 9);

    SignalCatcher catcher;
    QVERIFY(QDBusConnection::systemBus().connect(Service, SamplePath, Interface, QStringLiteral("Changed"),
                                                 &catcher, SLOT(onChanged(QString))));
    QVERIFY(m_sim->control().emitSignal(QStringLiteral("Changed"), {QStringLiteral("{\"progress\":100}")}));
    // The warning about the unknown signal is expected, so it is declared before the call that
    // triggers it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown signal")));
    QVERIFY(!m_sim->control().emitSignal(QStringLiteral("NoSuchSignal"), {}));
    QTRY_COMPARE(catcher.received, QStringList{"{\"progress\":100}"});

    // reset clears the recorded calls and restores the start script, so Echo answers as it did at
    // the start.
    QVERIFY(m_sim->control().reset());
    QVERIFY(m_sim->control().calls().isEmpty());
    QCOMPARE(callSample(QStringLiteral("Echo"), {QString()}).arguments().value(0).toString(),
             QStringLiteral("from the start script"));
}

QTEST_GUILESS_MAIN(TestSimCore)
#include "tst_simcore.moc"
