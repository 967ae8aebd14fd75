// The authorisation path against the real polkit daemon, started on the
// test's private system bus. Runs only as root with polkitd installed; it is
// skipped, with the reason, everywhere else.

#include "authorityutils.h"
#include "authorityworker.h"
#include "polkitauthority.h"
#include "polkitunixprocesssubject.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Polkitd = QStringLiteral("/usr/lib/polkit-1/polkitd");
const QString PolkitService = QStringLiteral("org.freedesktop.PolicyKit1");
// Defined by the policy that polkitd itself installs.
const QString DefinedAction = QStringLiteral("org.freedesktop.policykit.exec");
const QString UndefinedAction = QStringLiteral("com.corvel.yrarecovery.test.undefined");

/// The folder of the private bus's socket ("unix:path=/tmp/x/bus,guid=...").
QString busSocketFolder()
{
    const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    const QString prefix = QStringLiteral("unix:path=");
    if (!address.startsWith(prefix))
        return QString();
    return QFileInfo(address.mid(prefix.size()).section(QLatin1Char(','), 0, 0)).absolutePath();
}

} // namespace

class TestAuthorityPolkitd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void rootIsAuthorisedForADefinedAction();
    void anActionNoPolicyDefinesIsRefused();
    void theProgramsRequestsAreAnsweredWithTheirTypes();

private:
    QProcess m_polkitd;
    QString m_busFolder;
};

void TestAuthorityPolkitd::initTestCase()
{
    if (getuid() != 0)
        QSKIP("the real polkitd must be started by root; run the tests as root to include this one");
    if (!QFile::exists(Polkitd))
        QSKIP("polkitd is not installed (Debian package polkitd)");
    const struct passwd *polkitUser = getpwnam("polkitd");
    if (!polkitUser)
        QSKIP("there is no user polkitd for the daemon to run as");

    // polkitd gives up root for its own user before it connects to the bus,
    // so the folder of the bus socket (private to root) must let that user's
    // group through to the socket.
    m_busFolder = busSocketFolder();
    QVERIFY2(!m_busFolder.isEmpty(), "the private bus is not a socket path");
    const QByteArray folder = QFile::encodeName(m_busFolder);
    QCOMPARE(chown(folder.constData(), uid_t(-1), polkitUser->pw_gid), 0);
    QCOMPARE(chmod(folder.constData(), 0710), 0);

    m_polkitd.setProcessChannelMode(QProcess::ForwardedChannels);
    m_polkitd.start(Polkitd, {QStringLiteral("--no-debug")});
    QVERIFY(m_polkitd.waitForStarted());
    QDeadlineTimer deadline(15000);
    while (!QDBusConnection::systemBus().interface()->isServiceRegistered(PolkitService)) {
        QVERIFY2(m_polkitd.state() == QProcess::Running, "polkitd ended before it took its name");
        QVERIFY2(!deadline.hasExpired(), "polkitd did not take its name");
        QTest::qWait(20);
    }
}

void TestAuthorityPolkitd::cleanupTestCase()
{
    if (m_polkitd.state() != QProcess::NotRunning) {
        m_polkitd.terminate();
        if (!m_polkitd.waitForFinished(5000))
            m_polkitd.kill();
        m_polkitd.waitForFinished();
    }
    if (!m_busFolder.isEmpty())
        chmod(QFile::encodeName(m_busFolder).constData(), 0700);
}

void TestAuthorityPolkitd::rootIsAuthorisedForADefinedAction()
{
    AuthorityWorker worker;
    QVERIFY(worker.isAuthorized(DefinedAction, getpid()));
}

void TestAuthorityPolkitd::anActionNoPolicyDefinesIsRefused()
{
    AuthorityWorker worker;
    QVERIFY(!worker.isAuthorized(UndefinedAction, getpid()));

    QString error;
    const auto result = Polkit::Authority::instance()->checkAuthorizationSync(
        UndefinedAction, Polkit::UnixProcessSubject(getpid()), Polkit::Authority::AllowUserInteraction, &error);
    QCOMPARE(result, Polkit::Authority::Unknown);
    QVERIFY2(error.contains(QLatin1String("not registered")), qPrintable(error));
}

void TestAuthorityPolkitd::theProgramsRequestsAreAnsweredWithTheirTypes()
{
    // polkitd reads policies only from its own folder: the program's actions
    // are known, and then granted to root, only where the policy is installed.
    const bool installed =
        QFile::exists(QStringLiteral("/usr/share/polkit-1/actions/com.corvel.yrarecovery.policy"));

    AuthorityUtils authority;
    QSignalSpy adminAnswers(&authority, &AuthorityUtils::notifyAdminAuthority);
    QSignalSpy userAnswers(&authority, &AuthorityUtils::notifyCommonUserAuthority);
    authority.requestAdminAuthority(13);
    authority.requestCommonUserAuthority(4);

    QTRY_COMPARE_WITH_TIMEOUT(adminAnswers.size() + userAnswers.size(), 2, 15000);
    QCOMPARE(adminAnswers.at(0), QList<QVariant>({installed, 13}));
    QCOMPARE(userAnswers.at(0), QList<QVariant>({installed, 4}));
}

QTEST_GUILESS_MAIN(TestAuthorityPolkitd)
#include "tst_authoritypolkitd.moc"
