// A start page of the running window pressed twice before polkit answers:
// the window asks polkit once and takes the chosen way once, as the
// classic start pages do.

#include "navigationlistview.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "systembackupscene.h"
#include "vektatestmain.h"

#include <QJsonDocument>
#include <QPushButton>

#include <memory>

namespace {

// Long enough for the second press to come while the first waits.
constexpr int PolkitDelayMs = 400;

QString initialBackupList()
{
    return QStringLiteral("{\"backup\":[{\"operateID\":\"{initial}\",\"username\":\"root\",\"startTime\":\"1751356800\","
                          "\"remark\":\"as installed\",\"operateType\":23,\"recoveryType\":5,\"SubmissionType\":2,"
                          "\"SystemVersion\":\"25.1000\"}]}");
}

// The class of the page on top of the window's stack.
QString pageClass(const SystemBackupScene &scene)
{
    const QWidget *page = scene.pageOnShow();
    return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
}

} // namespace

class TestStartPagePresses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void twoQuickPressesAskOnceAndGoOnce_data();
    void twoQuickPressesAskOnceAndGoOnce();

private:
    std::unique_ptr<SystemBackupScene> m_scene;
};

void TestStartPagePresses::initTestCase()
{
    qputenv("YRA_TEST_DIALOG_ANSWERS",
            QJsonDocument(QJsonObject{{QStringLiteral("ImmuFactoryRestoreWidget_WarningDialog"), 1}})
                .toJson(QJsonDocument::Compact));
    m_scene = std::make_unique<SystemBackupScene>();
    // A full-disk installation, where a clone may be made; the table is
    // read once per process.
    m_scene->shell.devices.tree.write(QStringLiteral("/etc/fstab"),
                                      "UUID=uuid-root / ext4 defaults 0 1\n"
                                      "UUID=uuid-root /sysroot ext4 defaults 0 1\n"
                                      "UUID=uuid-root /persistent ext4 defaults 0 1\n");
    m_scene->shell.answer(QStringLiteral("ListSystemBackup"), ShellScene::reply({initialBackupList()}));
    m_scene->shell.answer(QStringLiteral("SystemRestore"), ShellScene::reply({0}));
}

void TestStartPagePresses::cleanupTestCase()
{
    m_scene.reset();
}

void TestStartPagePresses::twoQuickPressesAskOnceAndGoOnce_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    // The daemon call that the way makes once each time it is taken; none
    // for a way that asks the daemon nothing before its page shows.
    QTest::addColumn<QString>("wayCall");

    const QString next = QStringLiteral("yraBackup_Next");
    QTest::newRow("system backup") << 0 << 0 << next << "ImmuSystemBackupWidget" << "GetBackupDeviceUUID";
    QTest::newRow("data backup") << 0 << 1 << next << "ImmuDataBackupWidget" << "ListPartition";
    QTest::newRow("system clone") << 0 << 2 << next << "ImmuGhostWidget" << "";
    QTest::newRow("factory reset") << 2 << -1 << "ResetToFactorySettings_StartRestore" << "ProgressWidgetV2"
                                   << "SystemRestore";
}

void TestStartPagePresses::twoQuickPressesAskOnceAndGoOnce()
{
    using namespace PolkitSimScript;
    QFETCH(int, module);
    QFETCH(int, card);
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QString, wayCall);

    QVERIFY(m_scene->start());
    QVERIFY(m_scene->polkit.control().updateScript(
        checks({forAction(ADMIN_AUTH_ACTION_ID, granted(PolkitDelayMs)),
                forAction(COMMON_USER_AUTH_ACTION_ID, granted(PolkitDelayMs))})));
    if (module != 0) {
        auto *navigation = m_scene->window->findChild<NavigationListView *>();
        m_scene->click(navigation->indexWidget(navigation->model()->index(module, 0)));
    }
    if (card >= 0)
        m_scene->click(m_scene->startPageCard(card));
    SimControl &daemon = m_scene->shell.daemon.control();
    const int wayCallsBefore = wayCall.isEmpty() ? 0 : int(daemon.calls(wayCall).size());

    QPushButton *press = m_scene->button(button);
    QVERIFY(press && press->isEnabled());
    m_scene->click(press);
    m_scene->click(press);

    QTRY_COMPARE_WITH_TIMEOUT(pageClass(*m_scene), page, 10000);
    SimControl &polkit = m_scene->polkit.control();
    QCOMPARE(polkit.calls(QStringLiteral("CheckAuthorization")).size(), 1);
    // A second request would reach polkit as soon as the first is answered,
    // and would be answered in its turn: give it that long to show.
    QVERIFY2(!polkit.waitForCall(QStringLiteral("CheckAuthorization"), 3 * PolkitDelayMs, 2),
             "the second press asked polkit again");
    if (!wayCall.isEmpty())
        QCOMPARE(int(daemon.calls(wayCall).size()) - wayCallsBefore, 1);
    QCOMPARE(pageClass(*m_scene), page);
}

VEKTA_TEST_MAIN(TestStartPagePresses)
#include "tst_startpagepresses.moc"
