// The classic reset to factory settings and the restore from image files,
// walked as a user walks them on the restore module with its real pages:
// the start page's card, the grant, the confirmation and the road that fits
// the system, against the daemon, polkit and atomic-upgrade simulators and
// fake corvel-immutable-ctl; the image-file page, the daemon's space check
// and its answer. Every request the daemon refuses or does not answer ends
// the busy state with a message.

#include "classicmodulescene.h"
#include "restoremodule.h"
#include "vektatestmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// Accessible names of the pages; tests compare them with the frame's topPageName().
const QString StartPage = QStringLiteral("yraRestore_RestoreWidget");
const QString ImagePage = QStringLiteral("zemFileRestoreWidget");
// Key in the dialog answers that selects which button answers the confirmation dialog.
const QString Confirmation = QStringLiteral("RestoreModule_FactoryResetDialog");
const QString NoInitialBackup = QStringLiteral("Cannot find the initial backup file");
const QString NoSpace = QStringLiteral("Unable to perform the system restore: insufficient disk space");
// Daemon members whose request counts init() records. membersCalled() reports them in this order,
// so each row's "called" list must follow it.
const QStringList Members{"HasInitBackZemFile", "CheckZemFileSpace", "OStreeFactoryRestore", "ListSystemBackup",
                          "SystemRestore"};

// Builds the daemon's list reply as text. An empty list gives {"backup":[]}.
QString backupList(const QStringList &records)
{
    return QStringLiteral("{\"backup\":[%1]}").arg(records.join(QLatin1Char(',')));
}

// One backup record with a fixed user, start time and recoveryType 5; only the id, operateType and
// SubmissionType change. For example, record("{x}", 23, 2) has "operateType":23 and
// "SubmissionType":2.
QString record(const QString &id, int operateType, int submissionType)
{
    return QStringLiteral("{\"operateID\":\"%1\",\"username\":\"root\",\"startTime\":\"1751356800\","
                          "\"operateType\":%2,\"recoveryType\":5,\"SubmissionType\":%3}")
        .arg(id)
        .arg(operateType)
        .arg(submissionType);
}

} // namespace

class TestClassicResetRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void resetTakesTheRoadThatFitsTheSystem_data();
    void resetTakesTheRoadThatFitsTheSystem();
    void refusedOrFailedResetEndsWithAMessage_data();
    void refusedOrFailedResetEndsWithAMessage();

    void imageFileRestoreWaitsForItsSpaceCheck();
    void imageFileSpaceCheckRefusedOrFailed_data();
    void imageFileSpaceCheckRefusedOrFailed();
    void imageFileSpaceCheckErrorEndsTheWait_data();
    void imageFileSpaceCheckErrorEndsTheWait();

private:
    void newModule(int storedMajor, int syncType);
    void pressResetCard();
    void openImagePage();
    /// Answers the directory chooser with @p directory and presses Start.
    void startImageRestore(const QString &directory);
    QStringList membersCalled();
    QString startTips() const;
    QString imageTips() const;

    // The scene is built once and shared by every test. The module is rebuilt by newModule() in
    // each test and destroyed in cleanup().
    std::unique_ptr<ClassicModuleScene> m_scene;
    std::unique_ptr<RestoreModule> m_module;
    // Request count of each member in Members, taken in init(); membersCalled() compares the
    // current counts against it.
    QHash<QString, int> m_before;
    QString m_images;
};

// The replies are set before start() so that the simulated daemon can answer from its very first
// call.
void TestClassicResetRoad::initTestCase()
{
    m_scene = std::make_unique<ClassicModuleScene>();
    m_scene->answer(QStringLiteral("CheckZemFileSpace"), ClassicModuleScene::reply({0}));
    m_scene->answer(QStringLiteral("OStreeFactoryRestore"), ClassicModuleScene::reply({0}));
    m_scene->answer(QStringLiteral("SystemRestore"), ClassicModuleScene::reply({0}));
    QVERIFY(m_scene->start());
    // Image directory inside the scene's partition, used as the directory the image-file page
    // chooses.
    m_images = m_scene->partition.filePath(QStringLiteral("v20/new"));
}

void TestClassicResetRoad::init()
{
    // By default the confirmation is answered with button 1; the stored-22 row overrides this.
    ClassicModuleScene::setDialogAnswers({{Confirmation, 1}});
    // Data rows replace these replies with failures or refusals, so each test starts again from
    // success answers.
    QVERIFY(m_scene->update({{QStringLiteral("CheckZemFileSpace"), ClassicModuleScene::reply({0})},
                             {QStringLiteral("OStreeFactoryRestore"), ClassicModuleScene::reply({0})},
                             {QStringLiteral("SystemRestore"), ClassicModuleScene::reply({0})}}));
    m_before.clear();
    for (const QString &member : Members)
        m_before.insert(member, int(m_scene->requests(member).size()));
}

void TestClassicResetRoad::cleanup()
{
    // The module goes first, and the frame's calls are dropped, so the next test's first
    // takeCalls() does not see this test's teardown.
    m_module.reset();
    m_scene->frame.takeCalls();
    m_scene->setImmutable(false);
    QVERIFY(m_scene->setAtomicUpdate(false));
    // Puts the scene back in its default state: not immutable, no atomic update, OS major version
    // 23.
    m_scene->setOsMajorVersion(23);
}

void TestClassicResetRoad::cleanupTestCase()
{
    m_scene.reset();
    // Clears the dialog answers so they do not reach any process that runs later.
    qunsetenv("YRA_TEST_DIALOG_ANSWERS");
}

// Order matters: initialize(), then the stored version and sync type, then active(). The helper
// returns only once the start page is on top.
void TestClassicResetRoad::newModule(int storedMajor, int syncType)
{
    m_module = std::make_unique<RestoreModule>(&m_scene->frame, m_scene->proxy.get());
    m_module->initialize();
    m_module->setSupportV20BackupAndRestore(true);
    m_module->setMajorVersion(storedMajor);
    m_module->setSystemSyncType(syncType);
    m_module->active();
    QTRY_COMPARE(m_scene->frame.topPageName(), StartPage);
}

void TestClassicResetRoad::pressResetCard()
{
    auto *list = m_scene->named<QAbstractItemView>(QStringLiteral("yraRestore_RestoreListView"));
    QVERIFY(list);
    // Row 2 of the start page's list holds the reset card; clicking its centre checks it before
    // Next is pressed.
    QWidget *card = list->indexWidget(list->model()->index(2, 0));
    QVERIFY(card);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    // The count is taken before Next is pressed, so waitForCall waits for this press's own
    // authorisation check (checks + 1) and not an earlier one.
    const int checks = int(m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization")).size());
    QTest::mouseClick(m_scene->named<QPushButton>(QStringLiteral("yraRestore_Next")), Qt::LeftButton);
    QVERIFY(m_scene->polkit.control().waitForCall(QStringLiteral("CheckAuthorization"), 5000, checks + 1));
    // The grant comes back from polkit's thread; the road follows.
    QTest::qWait(300);
}

// Lists the members whose request count grew since init(). A member asked twice still appears only
// once.
QStringList TestClassicResetRoad::membersCalled()
{
    QStringList called;
    for (const QString &member : Members) {
        if (m_scene->requests(member).size() > m_before.value(member))
            called << member;
    }
    return called;
}

// Returns an empty string when the label is missing or hidden, so a row that expects no message
// compares equal.
QString TestClassicResetRoad::startTips() const
{
    auto *label = m_scene->named<QLabel>(QStringLiteral("yraRestore_ErrorInfoLabel"));
    return label && label->isVisible() ? label->text() : QString();
}

QString TestClassicResetRoad::imageTips() const
{
    auto *label = m_scene->named<QLabel>(QStringLiteral("yraOtherWays_ErrorInfoLabel"));
    return label && label->isVisible() ? label->text() : QString();
}

void TestClassicResetRoad::resetTakesTheRoadThatFitsTheSystem_data()
{
    QTest::addColumn<int>("storedMajor");
    QTest::addColumn<int>("fileMajor");
    QTest::addColumn<bool>("initialImage");
    QTest::addColumn<bool>("atomicUpdate");
    QTest::addColumn<int>("syncType");
    QTest::addColumn<bool>("immutable");
    QTest::addColumn<QString>("backups");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("called");
    QTest::addColumn<QString>("tips");

    // The two initial records differ only in id. The ordinary one differs in SubmissionType, and
    // the classic one in operateType.
    const QString initial = record(QStringLiteral("{initial}"), 23, 2);
    const QString later = record(QStringLiteral("{later}"), 23, 2);
    const QString ordinary = record(QStringLiteral("{ordinary}"), 23, 1);
    const QString classic = record(QStringLiteral("{classic}"), 0, 2);
    const QString none = backupList({});

    // With stored major 22 the V20 reset page opens without any daemon call.
    QTest::newRow("stored 22: the V20 reset page, unasked")
        << 22 << 22 << true << false << 5 << false << none << QStringLiteral("InitializeRestoreWidget") << QStringList()
        << QString();
    QTest::newRow("stored 23, file 20: the initial image")
        << 23 << 20 << true << true << 5 << false << none << ImagePage << QStringList{"HasInitBackZemFile", "CheckZemFileSpace"}
        << QStringLiteral("Preparing for system restore...");
    QTest::newRow("file 20 without initial image")
        << 23 << 20 << false << false << 5 << false << none << StartPage << QStringList{"HasInitBackZemFile"}
        << NoInitialBackup;
    QTest::newRow("atomic update")
        << 23 << 23 << true << true << 5 << false << none << StartPage << QStringList{"OStreeFactoryRestore"} << QString();
    QTest::newRow("sync type 0")
        << 25 << 25 << true << false << 0 << false << none << StartPage << QStringList() << NoInitialBackup;
    // The list holds both initial records, and the test expects SystemRestore to be sent for
    // "{initial}", the first of them in reply order.
    QTest::newRow("immutable: the first initial backup")
        << 25 << 25 << true << false << 5 << true << backupList({ordinary, classic, initial, later})
        << QStringLiteral("ProgressWidget") << QStringList{"ListSystemBackup", "SystemRestore"} << QString();
    QTest::newRow("immutable without initial backup")
        << 25 << 25 << true << false << 5 << true << backupList({ordinary, classic}) << StartPage
        << QStringList{"ListSystemBackup"} << NoInitialBackup;
    QTest::newRow("none of these: nothing")
        << 25 << 25 << true << false << 5 << false << none << StartPage << QStringList() << QString();
}

void TestClassicResetRoad::resetTakesTheRoadThatFitsTheSystem()
{
    QFETCH(int, storedMajor);
    QFETCH(int, fileMajor);
    QFETCH(bool, initialImage);
    QFETCH(bool, atomicUpdate);
    QFETCH(int, syncType);
    QFETCH(bool, immutable);
    QFETCH(QString, backups);
    QFETCH(QString, page);
    // Both dialogs are answered with button 0 for this row.
    if (storedMajor <= 22) // were the newer releases' confirmation asked, the reset would stop there
        ClassicModuleScene::setDialogAnswers({{Confirmation, 0}, {QStringLiteral("InitializeRestoreZem_WarningDialog"), 0}});
    // The system is shaped before the module is built, so the module meets these settings from its
    // first activation.
    m_scene->setOsMajorVersion(fileMajor);
    m_scene->setImmutable(immutable);
    QVERIFY(m_scene->setAtomicUpdate(atomicUpdate));
    QVERIFY(m_scene->update({{QStringLiteral("HasInitBackZemFile"), ClassicModuleScene::reply({initialImage})},
                             {QStringLiteral("ListSystemBackup"), ClassicModuleScene::reply({backups})}}));
    newModule(storedMajor, syncType);
    // The image-file road of this row stays on the start page, and its message appears in the
    // start page's tip line.
    if (page == ImagePage) {
        // The initial image is restored from the start page.
        page = StartPage;
    }
    pressResetCard();

    // QTRY_COMPARE keeps the event loop running until the road has finished, or until it times
    // out.
    QTRY_COMPARE(m_scene->frame.topPageName(), page);
    QTEST(membersCalled(), "called");
    if (page == StartPage)
        QTEST(startTips(), "tips");
    // The initial-image check is sent for "/recovery/backup" and not for a chosen directory.
    if (membersCalled().contains(QStringLiteral("CheckZemFileSpace")))
        QCOMPARE(m_scene->requests(QStringLiteral("CheckZemFileSpace")).last().toArray().first().toString(),
                 QStringLiteral("/recovery/backup"));
    if (membersCalled().contains(QStringLiteral("SystemRestore"))) {
        const QJsonArray request = m_scene->lastRequest(QStringLiteral("SystemRestore"));
        QCOMPARE(request.at(2).toArray().first().toString(), QStringLiteral("{initial}"));
    }
    // After the atomic reset request is sent, Next stays disabled.
    if (membersCalled().contains(QStringLiteral("OStreeFactoryRestore")))
        QVERIFY(!m_scene->named<QPushButton>(QStringLiteral("yraRestore_Next"))->isEnabled());
}

void TestClassicResetRoad::refusedOrFailedResetEndsWithAMessage_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("tips");
    QTest::newRow("atomic reset fails") << QStringLiteral("OStreeFactoryRestore") << ClassicModuleScene::failure()
                                        << QStringLiteral("DBus error, please try again");
    QTest::newRow("atomic reset refused: upgrade running")
        << QStringLiteral("OStreeFactoryRestore") << ClassicModuleScene::reply({16}) << QStringLiteral("OSTree is Running, please wait");
    QTest::newRow("atomic reset refused: no initial backup")
        << QStringLiteral("OStreeFactoryRestore") << ClassicModuleScene::reply({15}) << NoInitialBackup;
    QTest::newRow("immutable reset fails") << QStringLiteral("SystemRestore") << ClassicModuleScene::failure()
                                           << QStringLiteral("DBus error, please try again");
    QTest::newRow("immutable reset refused") << QStringLiteral("SystemRestore") << ClassicModuleScene::reply({16})
                                             << QStringLiteral("Sorry, restore failed!");
    QTest::newRow("initial image check fails") << QStringLiteral("CheckZemFileSpace") << ClassicModuleScene::failure()
                                               << QStringLiteral("DBus error, please try again");
    QTest::newRow("initial image check refused") << QStringLiteral("CheckZemFileSpace") << ClassicModuleScene::reply({2})
                                                 << NoSpace;
}

void TestClassicResetRoad::refusedOrFailedResetEndsWithAMessage()
{
    QFETCH(QString, member);
    QFETCH(QJsonObject, answer);
    // Each member is reached by its own road: immutable for SystemRestore, atomic update for
    // OStreeFactoryRestore, and OS major 20 for CheckZemFileSpace.
    m_scene->setImmutable(member == QLatin1String("SystemRestore"));
    QVERIFY(m_scene->setAtomicUpdate(member == QLatin1String("OStreeFactoryRestore")));
    m_scene->setOsMajorVersion(member == QLatin1String("CheckZemFileSpace") ? 20 : 25);
    // Besides the answer under test, the initial image is reported present and the list holds one
    // initial record, so every road gets as far as its member.
    QVERIFY(m_scene->update({{member, answer},
                             {QStringLiteral("HasInitBackZemFile"), ClassicModuleScene::reply({true})},
                             {QStringLiteral("ListSystemBackup"),
                              ClassicModuleScene::reply({backupList({record(QStringLiteral("{initial}"), 23, 2)})})}}));
    newModule(25, 5);
    // Drops the calls made during activation, so only the road's own lock and unlock are checked.
    m_scene->frame.takeCalls();
    pressResetCard();

    QTRY_COMPARE(m_scene->frame.topPageName(), StartPage);
    QVERIFY(membersCalled().contains(member));
    QTEST(startTips(), "tips");
    QVERIFY(m_scene->named<QPushButton>(QStringLiteral("yraRestore_Next"))->isEnabled());
    const QStringList calls = m_scene->frame.takeCalls();
    // Whatever the road locked, it handed back.
    if (calls.contains(QStringLiteral("close 0")))
        QCOMPARE(calls.mid(calls.lastIndexOf(QStringLiteral("menu off 0")), 3), FrameUnlock);
    QVERIFY(!calls.contains(QStringLiteral("push ProgressWidget")));
    // A refused or failed reset must not lead to any systemctl call.
    QVERIFY(m_scene->tools.calls(QStringLiteral("systemctl")).isEmpty());
}

void TestClassicResetRoad::openImagePage()
{
    newModule(25, 5);
    // The start page offers no card for it; the request comes by other means.
    QVERIFY(QMetaObject::invokeMethod(m_scene->frame.topPage(), "notifyOtherRestore"));
    QTRY_COMPARE(m_scene->frame.topPageName(), ImagePage);
}

void TestClassicResetRoad::startImageRestore(const QString &directory)
{
    // The file dialog runs modally inside the click below, so its answer is queued first. The zero
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, this, [directory] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setDirectory(directory);
        dialog->selectFile(directory);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // After a first choice the page may offer the reselect button instead, so either one is
    // pressed.
    QPushButton *select = m_scene->named<QPushButton>(QStringLiteral("yraOtherWays_SelectFile"));
    if (!select)
        select = m_scene->named<QPushButton>(QStringLiteral("yraOtherWays_ReselectFile"));
    QTest::mouseClick(select, Qt::LeftButton);
    // Counted before Restore is pressed, so the wait is for this press's check (sent + 1).
    const int sent = int(m_scene->requests(QStringLiteral("CheckZemFileSpace")).size());
    QTest::mouseClick(m_scene->named<QPushButton>(QStringLiteral("yraOtherWays_Restore")), Qt::LeftButton);
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("CheckZemFileSpace"), 5000, sent + 1));
    // Gives the daemon's reply time to reach the page before the caller checks it.
    QTest::qWait(50);
}

void TestClassicResetRoad::imageFileRestoreWaitsForItsSpaceCheck()
{
    openImagePage();
    m_scene->frame.takeCalls();
    startImageRestore(m_images);
    QCOMPARE(m_scene->requests(QStringLiteral("CheckZemFileSpace")).last().toArray().first().toString(), m_images);
    QCOMPARE(imageTips(), QStringLiteral("Preparing for system restore..."));
    // Waiting for the check locks the window and also switches off Back and the module switch.
    const QStringList locked = FrameLock + QStringList{"back 0", "switch 0"};
    QCOMPARE(m_scene->frame.takeCalls(), locked);

    // Another client's answer changes nothing.
    const auto space = [](const QString &images, const QString &img, const QString &id) {
        return QJsonObject{{QStringLiteral("operateType"), 9}, {QStringLiteral("zemFilePath"), images},
                           {QStringLiteral("imgFilePath"), img}, {QStringLiteral("operateID"), id}};
    };
    QVERIFY(m_scene->report(QStringLiteral("ReportSpace"), space(QStringLiteral("/elsewhere"), QString(), QString())));
    QCOMPARE(imageTips(), QStringLiteral("Preparing for system restore..."));
    QVERIFY(m_scene->frame.takeCalls().isEmpty());

    // No room for the image: the wait ends with the reason.
    QVERIFY(m_scene->report(QStringLiteral("ReportSpace"), space(m_images, QString(), QString())));
    QCOMPARE(imageTips(), NoSpace);
    const QStringList unlocked = FrameUnlock + QStringList{"back 1", "switch 1"};
    QCOMPARE(m_scene->frame.takeCalls(), unlocked);
    QVERIFY(m_scene->named<QPushButton>(QStringLiteral("yraOtherWays_Restore"))->isEnabled());

    // Room: the restore runs, and its parse's errors are its own.
    startImageRestore(m_images);
    // The report names a file inside the images directory, gives an image path and an ID, and the
    // progress page follows.
    QVERIFY(m_scene->report(QStringLiteral("ReportSpace"),
                            space(m_images + QStringLiteral("/system.zem"), QStringLiteral("/data/system.img"),
                                  QStringLiteral("{parse}"))));
    QCOMPARE(m_scene->frame.topPageName(), QStringLiteral("ProgressWidget"));
    // An error for another operate ID leaves the progress page in place.
    QVERIFY(m_scene->report(QStringLiteral("Error"), {{QStringLiteral("operateType"), 11},
                                                      {QStringLiteral("operateID"), QStringLiteral("{other}")},
                                                      {QStringLiteral("errMsg"), QStringLiteral("no")}}));
    QCOMPARE(m_scene->frame.topPageName(), QStringLiteral("ProgressWidget"));
    // Only the error whose ID matches the restore, "{parse}", moves to the result page with the
    // parse failure.
    QVERIFY(m_scene->report(QStringLiteral("Error"), {{QStringLiteral("operateType"), 11},
                                                      {QStringLiteral("operateID"), QStringLiteral("{parse}")},
                                                      {QStringLiteral("errMsg"), QStringLiteral("broken image")}}));
    QTRY_COMPARE(m_scene->frame.topPageName(), QStringLiteral("ResultWidget"));
    const QList<QLabel *> labels = m_scene->frame.topPage()->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](QLabel *label) {
        return label->text() == QLatin1String("Failed to parse the backup file");
    }));
}

void TestClassicResetRoad::imageFileSpaceCheckRefusedOrFailed_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("tips");
    QTest::newRow("failed call") << ClassicModuleScene::failure() << QStringLiteral("DBus error, please try again");
    QTest::newRow("refused, no space") << ClassicModuleScene::reply({2}) << NoSpace;
    QTest::newRow("refused, the daemon's own code") << ClassicModuleScene::reply({21}) << QStringLiteral("Sorry, restore failed!");
}

void TestClassicResetRoad::imageFileSpaceCheckRefusedOrFailed()
{
    QFETCH(QJsonObject, answer);
    // Replaces only the check's answer; init() puts back the success answer for the next row.
    QVERIFY(m_scene->update({{QStringLiteral("CheckZemFileSpace"), answer}}));
    openImagePage();
    m_scene->frame.takeCalls();
    startImageRestore(m_images);
    QTEST(imageTips(), "tips");
    // The lock and its release both happen during the one press, in this order.
    const QStringList lockedAndFreed =
        FrameLock + QStringList{"back 0", "switch 0"} + FrameUnlock + QStringList{"back 1", "switch 1"};
    QCOMPARE(m_scene->frame.takeCalls(), lockedAndFreed);
    QVERIFY(m_scene->named<QPushButton>(QStringLiteral("yraOtherWays_Cancel"))->isEnabled());
}

void TestClassicResetRoad::imageFileSpaceCheckErrorEndsTheWait_data()
{
    QTest::addColumn<QString>("images");
    QTest::addColumn<QJsonValue>("errMsg");
    QTest::addColumn<QString>("tips");
    const QString reason = QStringLiteral("The image file is damaged");
    // "${images}" stands for the test's images directory and is replaced in the test function.
    QTest::newRow("the daemon's reason") << "${images}" << QJsonValue(reason) << reason;
    QTest::newRow("about a file of the images") << "${images}/system.zem" << QJsonValue(reason) << reason;
    QTest::newRow("naming no images") << QString() << QJsonValue(reason) << reason;
    QTest::newRow("an empty reason") << "${images}" << QJsonValue(QString()) << "Sorry, restore failed!";
    QTest::newRow("no reason") << "${images}" << QJsonValue(QJsonValue::Undefined) << "Sorry, restore failed!";
    // Another client's check: this one still waits.
    QTest::newRow("other images") << "/elsewhere" << QJsonValue(reason) << "Preparing for system restore...";
}

void TestClassicResetRoad::imageFileSpaceCheckErrorEndsTheWait()
{
    QFETCH(QString, images);
    QFETCH(QJsonValue, errMsg);
    openImagePage();
    startImageRestore(m_images);
    // Drops the lock calls made by the press, so only the release is compared.
    m_scene->frame.takeCalls();

    // zemFilePath is left out when the row gives no images, and errMsg is left out when the row's
    // value is Undefined.
    QJsonObject error{{QStringLiteral("operateType"), 9}};
    if (!images.isEmpty())
        error.insert(QStringLiteral("zemFilePath"), QString(images).replace(QStringLiteral("${images}"), m_images));
    if (!errMsg.isUndefined())
        error.insert(QStringLiteral("errMsg"), errMsg);
    QVERIFY(m_scene->report(QStringLiteral("Error"), error));
    QTEST(imageTips(), "tips");
    // Every row except "/elsewhere" concerns this page's own check.
    const bool ours = images != QLatin1String("/elsewhere");
    const QStringList freed = FrameUnlock + QStringList{"back 1", "switch 1"};
    QCOMPARE(m_scene->frame.takeCalls(), ours ? freed : QStringList());
    QCOMPARE(m_scene->frame.topPageName(), ImagePage);
    // Cancel is enabled again only once this page's own wait has ended.
    QCOMPARE(m_scene->named<QPushButton>(QStringLiteral("yraOtherWays_Cancel"))->isEnabled(), ours);
    if (ours) {
        // The check is over: its late space report is no one's.
        QVERIFY(m_scene->report(QStringLiteral("ReportSpace"),
                                {{QStringLiteral("operateType"), 9}, {QStringLiteral("zemFilePath"), m_images},
                                 {QStringLiteral("imgFilePath"), QString()}}));
        QVERIFY(m_scene->frame.takeCalls().isEmpty());
    }
}

VEKTA_TEST_MAIN(TestClassicResetRoad)
#include "tst_classicresetroad.moc"
