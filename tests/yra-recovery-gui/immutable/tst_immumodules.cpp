// The three modules as the window sets them up: the pages they show first,
// and the restore module's backup lists, which decide its page.

#include "comcorveldaemonyrarecoveryinterface.h"
#include "frameproxyinterface.h"
#include "immubackupmodule.h"
#include "immufactoryrestoremodule.h"
#include "immurestoremodule.h"
#include "immurestorewidget.h"
#include "shellscene.h"
#include "testaccount.h"
#include "vektatestmain.h"

#include <QDBusConnection>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// A frame that records the page stack the modules build.
class RecordingFrame : public FrameProxyInterface
{
public:
    // Only the page pointer is kept; the module argument is ignored. Pages are held in push order,
    // so the last one is the page on show.
    void appendPage(ModuleInterface *, QWidget *page) override { pages.append(page); }
    // Both pops drop only the pointer and delete nothing, so popped pages stay alive for later
    // inspection.
    void popPage() override { pages.removeLast(); }
    void popAllPages() override { pages.clear(); }
    void popAndDeletePage() override { pages.removeLast(); }
    void goBack() override {}
    void backToFirstPage() override {}
    void setBackButtonVisible(bool) override {}
    void setModuleSwitchEnabled(bool) override {}
    void emptyHook() override {}
    // pushPage goes through appendPage, so both ways of showing a page land in the same list.
    void pushPage(ModuleInterface *module, QWidget *page) override { appendPage(module, page); }
    QObject *emptyQuery() override { return nullptr; }
    void setMenuDisabled(bool) override {}
    void setQuitMenuDisabled(bool) override {}
    void setMenuActionEnabled(const QString &, bool) override {}
    void setCloseEnabled(bool) override {}
    void showSettingDialog() override {}
    void showLogDialog() override {}
    void showBackupFileManagerDialog() override {}

    // Pages are compared by accessible name. An empty list gives an empty string, which matches no
    // expected page name.
    QString topPage() const { return pages.isEmpty() ? QString() : pages.last()->accessibleName(); }

    // Non-owning pointers in push order, cleared in init so that each case starts with an empty
    // stack.
    QList<QWidget *> pages;
};

QString backupList(const QStringList &records)
{
    // Wraps the records into the listing reply: an empty list gives {"backup":[]}, and two records
    // give {"backup":[r1,r2]}.
    return QStringLiteral("{\"backup\":[%1]}").arg(records.join(QLatin1Char(',')));
}

// The arg() calls run in placeholder order, operateType then recoveryType then submissionType,
// which differs from the parameter order. systemBackup("{s}", 5, 1) thus gives operateType 23,
// recoveryType 5 and SubmissionType 1. Every record names root as its user.
QString systemBackup(const QString &id, int recoveryType, int submissionType, int operateType = 23)
{
    return QStringLiteral("{\"operateID\":\"%1\",\"username\":\"root\",\"startTime\":\"1762992000\","
                          "\"remark\":\"note\",\"operateType\":%2,\"recoveryType\":%3,\"SubmissionType\":%4,"
                          "\"SystemVersion\":\"25.1060\"}")
        .arg(id)
        .arg(operateType)
        .arg(recoveryType)
        .arg(submissionType);
}

// One clone image entry under "logs". Its path, deviceUUID, millisecond time and isRemoveable are
// read back field by field in resetLoadsTheListsAgain.
const QString CloneImages = QStringLiteral(
    "{\"logs\":[{\"time\":\"1761609600000\",\"operateType\":10,\"operateID\":\"{clone}\",\"userName\":\"demo\","
    "\"status\":1,\"deviceUUID\":\"usb\",\"path\":\"/media/usb/a.yimg\",\"isRemoveable\":true}]}");

} // namespace

// init gives each case a fresh ShellScene. A case first scripts its answers on the scene and then
// calls startDaemon, which builds the proxy. The RecordingFrame is shared by all cases, and its
// page list is emptied before each one.
class TestImmuModules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void backupModuleShowsItsStartPage();
    void factoryRestoreModuleShowsItsPage();
    void restorePageDependsOnTheListedBackups_data();
    void restorePageDependsOnTheListedBackups();
    void systemBackupsAreListedOnlyForTheAdministrator();
    void resetLoadsTheListsAgain();
    void createBackupIsAskedForFromEitherPage();
    void pagesOutlivingTheModuleNoLongerReachIt();

private:
    void startDaemon();

    std::unique_ptr<ShellScene> m_scene;
    std::unique_ptr<ComCorvelDaemonYrarecoveryInterface> m_proxy;
    RecordingFrame m_frame;
};

void TestImmuModules::init()
{
    m_scene = std::make_unique<ShellScene>();
    m_frame.pages.clear();
}

void TestImmuModules::cleanup()
{
    // The proxy is released before the scene whose daemon it talks to.
    m_proxy.reset();
    m_scene.reset();
}

// Must come after the case's m_scene->answer calls, as restorePageDependsOnTheListedBackups shows.
// The meta types are registered before the proxy is made, and the proxy then talks to
// com.corvel.yrarecovery on the system bus.
void TestImmuModules::startDaemon()
{
    QVERIFY(m_scene->startDaemon());
    registerDBusMetaTypes();
    m_proxy = std::make_unique<ComCorvelDaemonYrarecoveryInterface>(
        QStringLiteral("com.corvel.yrarecovery"), QStringLiteral("/com/corvel/yrarecovery"),
        QDBusConnection::systemBus());
}

void TestImmuModules::backupModuleShowsItsStartPage()
{
    startDaemon();
    ImmuBackupModule module(&m_frame, m_proxy.get());
    // Both encryption flags are set, yet set-up and activation must still show the start page. The
    // refusal only happens later, at the clone card.
    module.setLvmOnCrypt(true);
    module.setEncryptedOrLvm(true);
    module.initialize();
    QCOMPARE(module.name(), QStringLiteral("BackupModule"));
    QCOMPARE(module.text(), QStringLiteral("Backup"));

    QWidget otherModulesPage;
    m_frame.pages << &otherModulesPage;
    module.active();
    // A page from another module sits on the stack beforehand. After active the stack holds only
    // the backup start page, so that page is gone.
    QCOMPARE(m_frame.pages.size(), 1);
    QCOMPARE(m_frame.topPage(), QStringLiteral("immuBackupWidget"));
    // Setting up asks the daemon nothing.
    QVERIFY(m_scene->daemon.control().calls().isEmpty());
}

void TestImmuModules::factoryRestoreModuleShowsItsPage()
{
    startDaemon();
    ImmuFactoryRestoreModule module(&m_frame, m_proxy.get());
    module.initialize();
    module.active();
    QCOMPARE(module.name(), QStringLiteral("ImmuFactoryRestoreModule"));
    QCOMPARE(m_frame.topPage(), QStringLiteral("ImmuFactoryRestoreWidget"));
    QVERIFY(m_scene->daemon.control().calls().isEmpty());
}

void TestImmuModules::restorePageDependsOnTheListedBackups_data()
{
    // Each row scripts the three listing calls and names the page the restore module must show. A
    // failure answer stands for a call that returns an error.
    QTest::addColumn<QJsonObject>("systemList");
    QTest::addColumn<QJsonObject>("dataList");
    QTest::addColumn<QJsonObject>("cloneList");
    QTest::addColumn<QString>("page");

    const QJsonObject noSystem = ShellScene::reply({backupList({})});
    const QJsonObject noData = ShellScene::reply({backupList({})});
    const QJsonObject noClone = ShellScene::reply({QStringLiteral("{\"logs\":[]}")});
    const QJsonObject failing = ShellScene::failure(QStringLiteral("no list"));
    QTest::newRow("nothing listed") << noSystem << noData << noClone << "DefaultEmptyRestoreWidget";
    QTest::newRow("every list fails") << failing << failing << failing << "DefaultEmptyRestoreWidget";
    // The record with recoveryType 5 and SubmissionType 2 is the immutable system's initial
    // backup. Alone it still counts as nothing listed.
    QTest::newRow("only the immutable initial backup")
        << ShellScene::reply({backupList({systemBackup(QStringLiteral("{init}"), 5, 2)})}) << noData << noClone
        << "DefaultEmptyRestoreWidget";
    // Only an administrator is shown the system backups.
    QTest::newRow("a system backup") << ShellScene::reply({backupList({systemBackup(QStringLiteral("{s}"), 5, 1)})})
                                     << noData << noClone
                                     << (TestAccount::isAdministrator() ? "ImmuRestoreWidget"
                                                                        : "DefaultEmptyRestoreWidget");
    // A data backup record: operateType 2, recoveryType 0 and SubmissionType -1.
    QTest::newRow("only a data backup") << noSystem
                                        << ShellScene::reply({backupList({systemBackup(QStringLiteral("{d}"), 0, -1, 2)})})
                                        << noClone << "ImmuRestoreWidget";
    QTest::newRow("only a clone image") << noSystem << noData << ShellScene::reply({CloneImages})
                                        << "ImmuRestoreWidget";
}

void TestImmuModules::restorePageDependsOnTheListedBackups()
{
    QFETCH(QJsonObject, systemList);
    QFETCH(QJsonObject, dataList);
    QFETCH(QJsonObject, cloneList);
    QFETCH(QString, page);
    // The answers are scripted before startDaemon, so the daemon has them from its first call.
    m_scene->answer(QStringLiteral("ListSystemBackup"), systemList);
    m_scene->answer(QStringLiteral("ListUserDataBackup"), dataList);
    m_scene->answer(QStringLiteral("QueryYImgBackup"), cloneList);
    startDaemon();

    ImmuRestoreModule module(&m_frame, m_proxy.get());
    module.initialize();
    module.active();
    QCOMPARE(m_frame.topPage(), page);

    // Collects the member names of the daemon calls in the order they arrived. The data list comes
    // first, then the clone list, and the system list is asked last and only by an administrator.
    QStringList order;
    for (const QJsonValue &call : m_scene->daemon.control().calls())
        order << call.toObject().value(QStringLiteral("member")).toString();
    QStringList expected{QStringLiteral("ListUserDataBackup"), QStringLiteral("QueryYImgBackup")};
    if (TestAccount::isAdministrator())
        expected << QStringLiteral("ListSystemBackup");
    QCOMPARE(order, expected);
}

void TestImmuModules::systemBackupsAreListedOnlyForTheAdministrator()
{
    // Four records: automatic (1, 0), installation (1, 2), initial (5, 2) and own (5, 1). The
    // initial one is dropped. The other three keep their input order, and the first two get fixed
    // remarks in place of "note".
    m_scene->answer(QStringLiteral("ListSystemBackup"),
                    ShellScene::reply({backupList({systemBackup(QStringLiteral("{auto}"), 1, 0),
                                                   systemBackup(QStringLiteral("{install}"), 1, 2),
                                                   systemBackup(QStringLiteral("{init}"), 5, 2),
                                                   systemBackup(QStringLiteral("{own}"), 5, 1)})}));
    startDaemon();
    ImmuRestoreModule module(&m_frame, m_proxy.get());
    module.initialize();
    module.active();

    if (!TestAccount::isAdministrator()) {
        // Without administrator rights the system list is never asked for, and the empty page is
        // shown.
        QVERIFY(m_scene->daemon.control().calls(QStringLiteral("ListSystemBackup")).isEmpty());
        QCOMPARE(m_frame.topPage(), QStringLiteral("DefaultEmptyRestoreWidget"));
        return;
    }
    auto *page = qobject_cast<ImmuRestoreWidget *>(m_frame.pages.last());
    QVERIFY(page);
    const QList<BackupInfo> list = page->systemBackupInfoList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).remark, QStringLiteral("Automatical backup before system updates"));
    QCOMPARE(list.at(1).remark, QStringLiteral("Initial backup during system installation"));
    // The installation backup's version reads "Initial backup" in place of the record's 25.1060.
    QCOMPARE(list.at(1).SystemVersion, QStringLiteral("Initial backup"));
    QCOMPARE(list.at(2).operateID, QStringLiteral("{own}"));
    QCOMPARE(list.at(2).remark, QStringLiteral("note"));
    for (const BackupInfo &info : list)
        QCOMPARE(info.username, QStringLiteral("Administrator"));
    // The page shows the system backups first.
    QCOMPARE(page->shownBackupInfoList().size(), 3);
}

void TestImmuModules::resetLoadsTheListsAgain()
{
    // Only the system list is scripted empty. The data and clone answers come from the scene as
    // made, and the first check shows that they list nothing either.
    m_scene->answer(QStringLiteral("ListSystemBackup"), ShellScene::reply({backupList({})}));
    startDaemon();
    ImmuRestoreModule module(&m_frame, m_proxy.get());
    module.initialize();
    module.active();
    QCOMPARE(m_frame.topPage(), QStringLiteral("DefaultEmptyRestoreWidget"));

    // updateScript changes the running simulator's clone answer, so the same proxy sees the image
    // after the reset.
    QVERIFY(m_scene->daemon.control().updateScript(
        {{QStringLiteral("QueryYImgBackup"), ShellScene::reply({CloneImages})}}));
    // reset followed by active loads all lists again and picks the page afresh: now the restore
    // page.
    module.reset();
    module.active();
    QCOMPARE(m_frame.topPage(), QStringLiteral("ImmuRestoreWidget"));
    auto *page = qobject_cast<ImmuRestoreWidget *>(m_frame.pages.last());
    const QList<BackupInfo> clones = page->ghostBackupInfoList();
    QCOMPARE(clones.size(), 1);
    // The image's path fills both backupPath and SystemVersion, and its deviceUUID becomes the
    // remark.
    QCOMPARE(clones.first().backupPath, QStringLiteral("/media/usb/a.yimg"));
    QCOMPARE(clones.first().SystemVersion, QStringLiteral("/media/usb/a.yimg"));
    QCOMPARE(clones.first().remark, QStringLiteral("usb"));
    // The time stays in milliseconds, as in the log entry.
    QCOMPARE(clones.first().startTime, quint64(1761609600000));
    QCOMPARE(clones.first().backupDeviceRemovable, true);
}

void TestImmuModules::createBackupIsAskedForFromEitherPage()
{
    m_scene->answer(QStringLiteral("ListSystemBackup"), ShellScene::reply({backupList({})}));
    startDaemon();
    ImmuRestoreModule module(&m_frame, m_proxy.get());
    module.initialize();
    module.active();
    // The spy is made after the first page is shown, so it counts only the requests that follow.
    QSignalSpy spy(&module, &ImmuRestoreModule::notifyShowBackupPage);

    QWidget *emptyPage = m_frame.pages.last();
    // The empty page has a single push button, which findChild returns.
    QPushButton *create = emptyPage->findChild<QPushButton *>();
    QTest::mouseClick(create, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);

    QVERIFY(m_scene->daemon.control().updateScript(
        {{QStringLiteral("QueryYImgBackup"), ShellScene::reply({CloneImages})}}));
    module.reset();
    module.active();
    QCOMPARE(m_frame.topPage(), QStringLiteral("ImmuRestoreWidget"));
    // The signal is invoked by name on the restore page. The module passes it on, which brings the
    // count to 2.
    QVERIFY(QMetaObject::invokeMethod(m_frame.pages.last(), "notifyShowBackupPage"));
    QCOMPARE(spy.size(), 2);
}

void TestImmuModules::pagesOutlivingTheModuleNoLongerReachIt()
{
    m_scene->answer(QStringLiteral("ListSystemBackup"), ShellScene::reply({backupList({})}));
    startDaemon();
    auto module = std::make_unique<ImmuRestoreModule>(&m_frame, m_proxy.get());
    module->initialize();
    module->active();
    QWidget *emptyPage = m_frame.pages.last();
    QVERIFY(m_scene->daemon.control().updateScript(
        {{QStringLiteral("QueryYImgBackup"), ShellScene::reply({CloneImages})}}));
    module->reset();
    module->active();

    // The window takes the pages it showed and deletes the modules first.
    QWidget window;
    const QList<QWidget *> pages{emptyPage, m_frame.pages.last()};
    // The frame's list is emptied, so it keeps no pointers to pages that the window now owns.
    m_frame.pages.clear();
    for (QWidget *page : pages)
        page->setParent(&window);
    QCOMPARE(pages.at(0)->accessibleName(), QStringLiteral("DefaultEmptyRestoreWidget"));
    QCOMPARE(pages.at(1)->accessibleName(), QStringLiteral("ImmuRestoreWidget"));
    module.reset();

    // A request from a page left behind reaches no module.
    for (QWidget *page : pages)
        QVERIFY(QMetaObject::invokeMethod(page, "notifyShowBackupPage"));
}

VEKTA_ACCOUNT_TEST_MAIN(TestImmuModules)
#include "tst_immumodules.moc"
