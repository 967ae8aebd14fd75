// The installed polkit policy: valid for polkit, and it defines the actions
// the program asks for, with the intended defaults.

#include "polkitactions.h"
#include "process.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The policy file's path comes from the YRA_POLICY_FILE build definition.
const QString Policy = QStringLiteral(YRA_POLICY_FILE);

/// The defaults of every action of the policy: action -> (setting -> value).
QHash<QString, QHash<QString, QString>> readDefaults(const QString &fileName)
{
    QHash<QString, QHash<QString, QString>> actions;
    QFile file(fileName);
    // An unreadable file gives an empty map, so definesTheProgramsActions then fails on its
    // isEmpty check.
    if (!file.open(QIODevice::ReadOnly))
        return actions;
    QXmlStreamReader xml(&file);
    // Holds the id of the most recent <action> element; the allow_* elements after it are stored
    // under that id.
    QString action;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        // Only <action> and allow_* elements are read. allow_any, allow_inactive and allow_active
        // become keys holding their element text.
        if (name == QLatin1String("action"))
            action = xml.attributes().value(QLatin1String("id")).toString();
        else if (name.startsWith(QLatin1String("allow_")))
            actions[action].insert(name, xml.readElementText());
    }
    return actions;
}

} // namespace

class TestPolkitPolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isValidForPolkit();
    void definesTheProgramsActions_data();
    void definesTheProgramsActions();
};

void TestPolkitPolicy::isValidForPolkit()
{
    QString out;
    QString err;
    // xmllint checks the policy against polkit's policyconfig DTD. --nonet forbids network
    // fetches, and --noout prints only the errors, which are kept in err.
    const bool valid = Process::spawnCmd(
        QStringLiteral("xmllint"),
        {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--dtdvalid"),
         QStringLiteral("/usr/share/polkit-1/policyconfig-1.dtd"), Policy},
        out, err);
    // xmllint's error output becomes the failure message.
    QVERIFY2(valid, qPrintable(err));
}

void TestPolkitPolicy::definesTheProgramsActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("allowAny");
    QTest::addColumn<QString>("allowInactive");
    QTest::addColumn<QString>("allowActive");

    // The administrator action needs admin authentication, kept for a while, in every session
    // state.
    QTest::newRow("administrator") << ADMIN_AUTH_ACTION_ID << "auth_admin_keep" << "auth_admin_keep"
                                   << "auth_admin_keep";
    // An ordinary user is allowed only in an active session; other sessions get "no".
    QTest::newRow("ordinary user") << COMMON_USER_AUTH_ACTION_ID << "no" << "no" << "yes";
}

void TestPolkitPolicy::definesTheProgramsActions()
{
    QFETCH(QString, action);
    // An action that is absent gives an empty hash, which the next check reports under the
    // action's id.
    const QHash<QString, QString> defaults = readDefaults(Policy).value(action);
    QVERIFY2(!defaults.isEmpty(), qPrintable(action));
    QTEST(defaults.value(QStringLiteral("allow_any")), "allowAny");
    QTEST(defaults.value(QStringLiteral("allow_inactive")), "allowInactive");
    QTEST(defaults.value(QStringLiteral("allow_active")), "allowActive");
}

QTEST_GUILESS_MAIN(TestPolkitPolicy)
#include "tst_polkitpolicy.moc"
