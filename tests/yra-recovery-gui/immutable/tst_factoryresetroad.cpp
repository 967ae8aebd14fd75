// The reset to factory settings walked as a user walks it: the real window
// against the daemon and polkit simulators, the third card, "Start Restore",
// the grant, the confirmation, the search for the initial backup, the
// daemon's reports to the result page and the reboot question.

#include "immufactoryrestorewidget.h"
#include "navigationlistview.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "rebootquestion.h"
#include "systembackupscene.h"
#include "testaccount.h"
#include "vektatestmain.h"
#include "vdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUuid>

#include <memory>

using Vekta::Widget::VDialog;

namespace {

// Object name of the reset confirmation. setDialogAnswers keys its preset answer by this name, and
// the dialog log line checked in confirmationDecides starts with it.
const QString ConfirmDialog = QStringLiteral("ImmuFactoryRestoreWidget_WarningDialog");
const QString StartButton = QStringLiteral("ResetToFactorySettings_StartRestore");
const QString TipsLabel = QStringLiteral("ResetToFactorySettings_TipsLabel");
// The confirmation's message, compared word for word against the logged dialog. Its length is also
// a data row in confirmationGrowsWithItsFont.
const QString KeepFilesMessage = QStringLiteral(
    "It will reset data on your system disk but keep your personal data. You need to create an account with the "
    "same username as the current user so that you can access your personal data later. Please confirm before "
    "proceeding.");

// Builds one daemon backup record as JSON text; only the id and the three numbers change. The rows
// of initialBackupIsTheFirstInstallerBackup show which record the page takes: the first in list
// order with operateType 23 and SubmissionType 2, whether its recoveryType is 5 or 1.
QString backup(const QString &id, int operateType, int recoveryType, int submissionType)
{
    return QStringLiteral("{\"operateID\":\"%1\",\"username\":\"root\",\"startTime\":\"1751356800\","
                          "\"remark\":\"as installed\",\"operateType\":%2,\"recoveryType\":%3,"
                          "\"SubmissionType\":%4,\"SystemVersion\":\"25.1000\"}")
        .arg(id)
        .arg(operateType)
        .arg(recoveryType)
        .arg(submissionType);
}

// Joins the records into one {"backup":[...]} text, which becomes the single value of the
// ListSystemBackup reply. An empty list gives {"backup":[]}.
QJsonObject list(const QStringList &records)
{
    return ShellScene::reply({QStringLiteral("{\"backup\":[%1]}").arg(records.join(QLatin1Char(',')))});
}

// One signal the daemon simulator emits after its reply, delayMs later (150 by default), with the
// JSON text as its only argument.
QJsonObject report(const QString &signal, const QString &json, int delayMs = 150)
{
    return {{QStringLiteral("signal"), signal}, {QStringLiteral("delayMs"), delayMs},
            {QStringLiteral("args"), QJsonArray{json}}};
}

// A progress report. The default id is the ${operateID} placeholder, which the tests treat as the
// id of the request the page sent; any other id, such as "{other}", belongs to a foreign
// operation.
QString progress(int percent, const QString &operateID = QStringLiteral("${operateID}"))
{
    return QStringLiteral("{\"operateID\":\"%1\",\"operateType\":24,\"progress\":%2,\"remainSecond\":9}")
        .arg(operateID)
        .arg(percent);
}

// A daemon answer that first replies with reply and then emits the reports listed in then.
QJsonObject answerThen(const QJsonArray &reply, const QJsonArray &then)
{
    return {{QStringLiteral("reply"), reply}, {QStringLiteral("then"), then}};
}

// Stores the preset answers as compact JSON in YRA_TEST_DIALOG_ANSWERS, keyed by dialog name. Each
// call replaces the whole map, so a key left out here is no longer preset.
void setDialogAnswers(const QJsonObject &answers)
{
    qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

} // namespace

class TestFactoryResetRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();

    void confirmationDecides_data();
    void confirmationDecides();
    void refusedGrantAsksAndSendsNothing();
    void initialBackupIsTheFirstInstallerBackup_data();
    void initialBackupIsTheFirstInstallerBackup();
    void stopsSayWhyOnTheTipLine_data();
    void stopsSayWhyOnTheTipLine();
    void askingAgainClearsTheTipLine();
    void confirmationGrowsWithItsFont_data();
    void confirmationGrowsWithItsFont();
    void confirmationDialogTakesItsSizeFromItsFont();

    void resetRunsToTheRebootQuestionAskedOnce_data();
    void resetRunsToTheRebootQuestionAskedOnce();
    void errorReportEndsOnTheResultPageAndAllowsAnotherTry();

private:
    bool openResetPage();
    void pressStart();
    bool startVisible() const;
    bool tipVisible() const;
    QString tipText() const;
    int calls(const QString &member) const;
    QJsonArray restoreRequest() const;
    QStringList pageTexts() const;

    // The window is kept from one test to the next while it stands ready on
    // the reset page (every stop of the reset leads back there); a test that
    // runs the reset to its end leaves it for a fresh one.
    std::unique_ptr<SystemBackupScene> m_scene;
    // What the next openResetPage() has the simulators answer.
    QJsonObject m_answers;
    // Whether the polkit simulator grants the admin action on the next openResetPage().
    bool m_adminGranted = true;
    // Calls recorded before the test began.
    QHash<QString, int> m_callsBefore;
};

void TestFactoryResetRoad::init()
{
    // Defaults for each test: confirm the reset with 1, and answer the reboot question with 0,
    // which the reboot rows show leads to no Reboot call.
    setDialogAnswers({{ConfirmDialog, 1}, {RebootQuestion::dialogName(), 0}});
    m_adminGranted = true;
    // The default list holds an ordinary record before the initial one, so the search has to skip
    // the first record. SystemRestore accepts with 0.
    m_answers = {{QStringLiteral("ListSystemBackup"),
                  list({backup(QStringLiteral("{ordinary}"), 23, 5, 1), backup(QStringLiteral("{initial}"), 23, 5, 2)})},
                 {QStringLiteral("SystemRestore"), ShellScene::reply({0})},
                 {QStringLiteral("Reboot"), ShellScene::reply({})}};
}

void TestFactoryResetRoad::cleanup()
{
    // The scene is kept only when it stands where every test starts: on the reset page, with Start
    // shown, the window unlocked and no dialog open. A finished reset hides Start, fails this
    // check, and the next test builds a new window.
    const bool ready = m_scene && m_scene->pageName() == QLatin1String("ImmuFactoryRestoreWidget") && startVisible()
                       && !m_scene->windowLocked() && !QApplication::activeModalWidget();
    // After a failure the window's state is unknown, so it is dropped even if it looks ready.
    if (!ready || QTest::currentTestFailed())
        m_scene.reset();
}

void TestFactoryResetRoad::cleanupTestCase()
{
    m_scene.reset();
}

bool TestFactoryResetRoad::openResetPage()
{
    using namespace PolkitSimScript;
    // A new scene loads the answers before start(), and the grant is passed to start() itself.
    if (!m_scene) {
        m_scene = std::make_unique<SystemBackupScene>();
        for (auto it = m_answers.begin(); it != m_answers.end(); ++it)
            m_scene->shell.answer(it.key(), it.value().toObject());
        if (!m_scene->start(m_adminGranted))
            return false;
        auto *view = m_scene->window->findChild<NavigationListView *>();
        // The reset page is the third entry, row 2, of the navigation list.
        m_scene->click(view->indexWidget(view->model()->index(2, 0)));
    } else if (!m_scene->shell.daemon.control().updateScript(m_answers)
               || !m_scene->polkit.control().updateScript(
                   checks({forAction(ADMIN_AUTH_ACTION_ID, m_adminGranted ? granted() : refused())}))) {
        // A kept scene gets this test's answers and grant by updating both simulator scripts. A
        // failed update makes openResetPage() return false.
        return false;
    }
    // Counts are taken once the page is open, so calls() reports only this test's calls and leaves
    // out the navigation click and earlier tests.
    m_callsBefore.clear();
    for (const QString &member : {QStringLiteral("ListSystemBackup"), QStringLiteral("SystemRestore"),
                                  QStringLiteral("Reboot")})
        m_callsBefore.insert(member, int(m_scene->shell.daemon.control().calls(member).size()));
    m_callsBefore.insert(QStringLiteral("CheckAuthorization"),
                         int(m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization")).size()));
    // Returns false rather than failing, so each caller wraps it in QVERIFY.
    return m_scene->pageName() == QLatin1String("ImmuFactoryRestoreWidget") && startVisible();
}

void TestFactoryResetRoad::pressStart()
{
    QPushButton *start = m_scene->button(StartButton);
    QVERIFY(start && start->isVisible());
    // Taking the count before the click makes the wait below look for a new check. Checks made by
    // earlier tests cannot satisfy checks + 1.
    const int checks = int(m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization")).size());
    m_scene->click(start);
    // The grant comes back from polkit's thread; the confirmation follows.
    QVERIFY(m_scene->polkit.control().waitForCall(QStringLiteral("CheckAuthorization"), 5000, checks + 1));
    // Gives the confirmation and the steps after it time to run.
    QTest::qWait(200);
}

bool TestFactoryResetRoad::startVisible() const
{
    QPushButton *start = m_scene->button(StartButton);
    // isHidden reports only whether the page hid the button itself, so the answer does not depend
    // on whether the window is shown.
    return start && !start->isHidden();
}

bool TestFactoryResetRoad::tipVisible() const
{
    QWidget *tip = m_scene->named(TipsLabel);
    return tip && !tip->isHidden();
}

QString TestFactoryResetRoad::tipText() const
{
    return m_scene->labelText(TipsLabel);
}

// The calls of @p member since the test opened the page.
int TestFactoryResetRoad::calls(const QString &member) const
{
    // Example: three SystemRestore calls before the test and four now give 1. Members not recorded
    // in openResetPage count from zero.
    return int(m_scene->shell.daemon.control().calls(member).size()) - m_callsBefore.value(member);
}

QJsonArray TestFactoryResetRoad::restoreRequest() const
{
    // Reads the last SystemRestore call in the scene's whole life, not only this test's. Returns
    // an empty array when no call was made.
    const QJsonArray restores = m_scene->shell.daemon.control().calls(QStringLiteral("SystemRestore"));
    if (restores.isEmpty())
        return QJsonArray();
    // The call's first argument is an array. The tests expect the user name, the operateID and the
    // chosen record at positions 0 to 2.
    return restores.last().toObject().value(QStringLiteral("args")).toArray().first().toArray();
}

QStringList TestFactoryResetRoad::pageTexts() const
{
    QStringList texts;
    // Collects all labels below the shown page, hidden ones included.
    const auto labels = m_scene->pageOnShow()->findChildren<QLabel *>();
    for (QLabel *label : labels)
        texts << label->text();
    return texts;
}

void TestFactoryResetRoad::confirmationDecides_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sent");
    // -1 stands for a dialog closed without pressing a button. Like Cancel, it must send nothing.
    QTest::newRow("Cancel") << 0 << false;
    QTest::newRow("closed") << -1 << false;
    QTest::newRow("Confirm and Reset") << 1 << true;
}

void TestFactoryResetRoad::confirmationDecides()
{
    QFETCH(int, answer);
    QFETCH(bool, sent);
    setDialogAnswers({{ConfirmDialog, answer}, {RebootQuestion::dialogName(), 0}});
    // A refused restore brings the page back, ready for the next row.
    m_answers.insert(QStringLiteral("SystemRestore"), ShellScene::reply({16}));
    QVERIFY(openResetPage());
    QWidget *keepFiles = m_scene->named(QStringLiteral("yraImmuResetToFactorySettings_savaUserDataItem"));
    QVERIFY(keepFiles);
    // Records the enabled state before the click, because a cancelled confirmation must leave it
    // unchanged.
    const bool keepFilesEnabled = keepFiles->isEnabled();

    // Expects the dialog's log line with the title, the full message and the given answer. Qt
    // fails the test if an ignored message never arrives, so this proves the confirmation was
    // shown with this text.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("VDialog::exec %1 \"Keep Personal Files\" \"%2\" -> %3")
                                                   .arg(ConfirmDialog, KeepFilesMessage)
                                                   .arg(answer)));
    pressStart();
    // The args of the newest CheckAuthorization call must name the admin action.
    const QJsonArray check = m_scene->polkit.control()
                                 .calls(QStringLiteral("CheckAuthorization"))
                                 .last()
                                 .toObject()
                                 .value(QStringLiteral("args"))
                                 .toArray();
    const QString checkText = QString::fromUtf8(QJsonDocument(check).toJson());
    QVERIFY2(checkText.contains(ADMIN_AUTH_ACTION_ID), qPrintable(checkText));

    // The option row is fixed: never shown, and disabled only by a confirmation.
    QVERIFY(!keepFiles->isVisible());
    if (sent) {
        // Confirming leads through the backup search to exactly one restore request.
        QTRY_COMPARE(calls(QStringLiteral("SystemRestore")), 1);
        QVERIFY(!keepFiles->isEnabled());
    } else {
        QTest::qWait(200);
        // The search for the initial backup starts only after the confirmation, so
        // ListSystemBackup is not called either.
        QCOMPARE(calls(QStringLiteral("ListSystemBackup")), 0);
        QCOMPARE(calls(QStringLiteral("SystemRestore")), 0);
        QCOMPARE(keepFiles->isEnabled(), keepFilesEnabled);
        QVERIFY(startVisible());
        QVERIFY(!tipVisible());
        QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuFactoryRestoreWidget"));
        QVERIFY(!m_scene->windowLocked());
    }
}

void TestFactoryResetRoad::refusedGrantAsksAndSendsNothing()
{
    // Polkit refuses the admin action for this test; init sets it back.
    m_adminGranted = false;
    QVERIFY(openResetPage());
    // The tip line's state before the click, to compare with afterwards.
    const bool tipShown = tipVisible();
    const QString tip = tipText();
    pressStart();
    QTest::qWait(200);
    // A refused grant stops the reset before the search and before the restore.
    QCOMPARE(calls(QStringLiteral("ListSystemBackup")), 0);
    QCOMPARE(calls(QStringLiteral("SystemRestore")), 0);
    QVERIFY(startVisible());
    // Nothing was asked, so the page says what it said before.
    QCOMPARE(tipVisible(), tipShown);
    QCOMPARE(tipText(), tip);
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuFactoryRestoreWidget"));
}

void TestFactoryResetRoad::initialBackupIsTheFirstInstallerBackup_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("chosen");

    // These records differ only in operateType, recoveryType and SubmissionType. {first} and
    // {second} have operateType 23 and SubmissionType 2, so they qualify; the others do not.
    const QString ordinary = backup(QStringLiteral("{ordinary}"), 23, 5, 1);
    const QString update = backup(QStringLiteral("{update}"), 23, 1, 0);
    const QString data = backup(QStringLiteral("{data}"), 2, 0, 2);
    const QString classic = backup(QStringLiteral("{classic}"), 0, 1, 2);
    const QString first = backup(QStringLiteral("{first}"), 23, 5, 2);
    const QString second = backup(QStringLiteral("{second}"), 23, 1, 2);

    QTest::newRow("first of several") << QStringList{ordinary, first, second} << "{first}";
    // Trace: {second} comes first in the list and qualifies, so it wins over {first}. recoveryType
    // does not decide.
    QTest::newRow("recoveryType 1 first") << QStringList{second, first} << "{second}";
    QTest::newRow("among other records") << QStringList{data, classic, update, ordinary, first} << "{first}";
}

void TestFactoryResetRoad::initialBackupIsTheFirstInstallerBackup()
{
    QFETCH(QStringList, records);
    QFETCH(QString, chosen);
    m_answers.insert(QStringLiteral("ListSystemBackup"), list(records));
    // A refused restore (16) ends the reset at once and brings Start back, so the kept window is
    // ready for the next row.
    m_answers.insert(QStringLiteral("SystemRestore"), ShellScene::reply({16}));
    QVERIFY(openResetPage());
    pressStart();
    QTRY_COMPARE(calls(QStringLiteral("SystemRestore")), 1);

    const QJsonArray request = restoreRequest();
    // The request starts with the current account's user name, then a fresh operateID in braced
    // UUID form, then the chosen record as an array.
    QCOMPARE(request.at(0).toString(), TestAccount::userName());
    const QString operateID = request.at(1).toString();
    QVERIFY(!QUuid::fromString(operateID).isNull());
    QVERIFY(operateID.startsWith(QLatin1Char('{')));
    const QJsonArray record = request.at(2).toArray();
    QCOMPARE(record.at(0).toString(), chosen);
    // The record goes as the daemon listed it: no display text rewritten.
    QCOMPARE(record.at(1).toString(), QStringLiteral("root"));
    QCOMPARE(record.at(3).toString(), QStringLiteral("as installed"));
    // Start returns after the refusal, and cleanup keeps the window only in that case.
    QTRY_VERIFY(startVisible());
}

void TestFactoryResetRoad::stopsSayWhyOnTheTipLine_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("tip");

    // A success report for this request's reset.
    const QString success = QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24}");
    // The rows cover each stop: no records at all, no qualifying record (operateType 24 or
    // SubmissionType 1 in the second row), a failing list call, a refused restore and a failing
    // restore call.
    QTest::newRow("nothing listed") << "ListSystemBackup" << list({}) << "Cannot find the initial backup file";
    QTest::newRow("no installer backup")
        << "ListSystemBackup"
        << list({backup(QStringLiteral("{a}"), 23, 5, 1), backup(QStringLiteral("{b}"), 24, 5, 2),
                 backup(QStringLiteral("{c}"), 2, 0, 2)})
        << "Cannot find the initial backup file";
    QTest::newRow("list fails") << "ListSystemBackup" << ShellScene::failure(QStringLiteral("no list"))
                                << "DBus error, please try again";
    // The daemon refuses with 16 but still sends progress 100 and a success. The tip shows the
    // code as "Operation failed,error code: 16", and those reports must not move the page.
    QTest::newRow("restore refused")
        << "SystemRestore" << answerThen({16}, {report(QStringLiteral("ReportProgress"), progress(100)),
                                                report(QStringLiteral("Success"), success)})
        << "Operation failed,error code: 16";
    QTest::newRow("restore fails on the bus")
        << "SystemRestore" << ShellScene::failure(QStringLiteral("daemon gone")) << "DBus error, please try again";
}

void TestFactoryResetRoad::stopsSayWhyOnTheTipLine()
{
    QFETCH(QString, member);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, tip);
    m_answers.insert(member, answer);
    QVERIFY(openResetPage());
    pressStart();
    // Every stop leaves the page ready: tip shown, Start back, window unlocked and navigation
    // enabled.
    QTRY_VERIFY(tipVisible());
    QCOMPARE(tipText(), tip);
    QVERIFY(startVisible());
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuFactoryRestoreWidget"));
    // A failed search stops before any restore is sent.
    if (member == QLatin1String("ListSystemBackup"))
        QCOMPARE(calls(QStringLiteral("SystemRestore")), 0);

    // Whatever the daemon reports on a refused reset, nothing follows.
    QTest::qWait(400);
    // 400 ms is longer than the 150 ms default delay of the reports, so any reaction to them would
    // show by now.
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuFactoryRestoreWidget"));
    QCOMPARE(calls(QStringLiteral("Reboot")), 0);
}

void TestFactoryResetRoad::askingAgainClearsTheTipLine()
{
    // An empty list makes the first press stop with the "Cannot find the initial backup file" tip.
    m_answers.insert(QStringLiteral("ListSystemBackup"), list({}));
    QVERIFY(openResetPage());
    pressStart();
    QTRY_VERIFY(tipVisible());

    // Only the confirmation gets an answer now, and it is Cancel.
    setDialogAnswers({{ConfirmDialog, 0}});
    pressStart();
    // Pressing Start again clears the old tip, even though this second attempt is cancelled.
    QTRY_VERIFY(!tipVisible());
    QCOMPARE(tipText(), QString());
    QVERIFY(startVisible());
}

void TestFactoryResetRoad::confirmationGrowsWithItsFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("messageLength");
    QTest::addColumn<QSize>("size");

    // The first row uses the real message's length. Rows two and three differ only by one
    // character, 100 against 99, and still give different sizes, so the size changes between 99
    // and 100 characters.
    QTest::newRow("11 pt, 31 px, long") << 11 << 31 << int(KeepFilesMessage.size()) << QSize(470, 290);
    QTest::newRow("12 pt, 33 px, long") << 12 << 33 << 100 << QSize(490, 308);
    QTest::newRow("12 pt, 33 px, short") << 12 << 33 << 99 << QSize(440, 248);
    QTest::newRow("10 pt, 29 px, short") << 10 << 29 << 40 << QSize(400, 218);
}

void TestFactoryResetRoad::confirmationGrowsWithItsFont()
{
    QFETCH(int, pointSize);
    QFETCH(int, fontHeight);
    QFETCH(int, messageLength);
    QFETCH(QSize, size);
    // A pure function of point size, font height in pixels and message length; no window is
    // needed.
    QCOMPARE(ImmuFactoryRestoreWidget::keepFilesDialogSize(pointSize, fontHeight, messageLength), size);
}

void TestFactoryResetRoad::confirmationDialogTakesItsSizeFromItsFont()
{
    // With no preset answers, the confirmation waits for a real click, which the timer below
    // gives.
    setDialogAnswers({});
    QVERIFY(openResetPage());
    const QFont appFont = QApplication::font();
    QFont font = appFont;
    font.setPointSize(13);
    // Sets a 13 pt application font, from which the dialog must take its size.
    QApplication::setFont(font);

    QSize shown;
    QSize expected;
    int pointSize = 0;
    QStringList buttons;
    QTimer answerer;
    // The lambda runs while the dialog's exec() loops. It does nothing until the confirmation is
    // the visible modal widget, then stops polling and reads the dialog.
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<VDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->accessibleName() != ConfirmDialog || !dialog->isVisible())
            return;
        answerer.stop();
        shown = dialog->size();
        pointSize = dialog->font().pointSize();
        // The expected size is computed from the dialog's own font, pixel height and message
        // length, so the check holds for whatever font metrics the platform has.
        expected = ImmuFactoryRestoreWidget::keepFilesDialogSize(
            dialog->font().pointSize(), QFontMetrics(dialog->font()).height(), int(dialog->message().size()));
        for (int i = 0; i < dialog->buttonCount(); ++i)
            buttons << dialog->getButton(i)->accessibleName() + QLatin1Char('=') + dialog->getButton(i)->text();
        // Button 0 is Cancel, so no restore is sent.
        QTest::mouseClick(dialog->getButton(0), Qt::LeftButton);
    });
    // With interval 0, the timer fires on every pass of the event loop until it is stopped.
    answerer.start(0);
    m_scene->click(m_scene->button(StartButton));
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
    // Restores the application font before any comparison can end the test early.
    QApplication::setFont(appFont);

    QCOMPARE(pointSize, 13);
    QCOMPARE(shown, expected);
    QCOMPARE(buttons, (QStringList{"ImmuFactoryRestoreWidget_Cancel=Cancel",
                                   "ImmuFactoryRestoreWidget_ConfirmAndReset=Confirm and Reset"}));
    // Gives the cancel time to settle before the page is checked.
    QTest::qWait(100);
    QVERIFY(startVisible());
    QCOMPARE(calls(QStringLiteral("SystemRestore")), 0);
}

void TestFactoryResetRoad::resetRunsToTheRebootQuestionAskedOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("reboots");
    // Reboot question answers: 1 must call Reboot once, 0 never.
    QTest::newRow("Reboot and Restore") << 1 << 1;
    QTest::newRow("Reboot Later") << 0 << 0;
}

void TestFactoryResetRoad::resetRunsToTheRebootQuestionAskedOnce()
{
    QFETCH(int, answer);
    QFETCH(int, reboots);
    setDialogAnswers({{ConfirmDialog, 1}, {RebootQuestion::dialogName(), answer}});
    const QString success = QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24}");
    // Reports of another operation or another request move nothing.
    m_answers.insert(QStringLiteral("SystemRestore"),
                     answerThen({0}, {report(QStringLiteral("ReportProgress"), progress(30), 300),
                                      report(QStringLiteral("ReportProgress"), progress(90, "{other}")),
                                      report(QStringLiteral("Success"),
                                             QStringLiteral("{\"operateID\":\"{other}\",\"operateType\":24}")),
                                      report(QStringLiteral("Success"),
                                             QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":23}")),
                                      report(QStringLiteral("ReportProgress"), progress(100), 800),
                                      report(QStringLiteral("Success"), success)}));
    QVERIFY(openResetPage());
    pressStart();

    // The progress page takes over the window, which stays locked, with navigation and Back gone,
    // until the reset ends.
    QTRY_COMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    // From the default list the search takes {initial} and skips {ordinary}, whose SubmissionType
    // is 1.
    QCOMPARE(restoreRequest().at(2).toArray().at(0).toString(), QStringLiteral("{initial}"));
    QVERIFY(m_scene->windowLocked());
    QVERIFY(!m_scene->navigationEnabled());
    QVERIFY(!m_scene->backButtonVisible());
    auto *bar = qobject_cast<QProgressBar *>(m_scene->named(QStringLiteral("ProgressWidgetV2_progressBar")));
    QVERIFY(bar);
    // Only the first progress report, 30, belongs to this reset.
    QTRY_COMPARE(bar->value(), 30);
    // The foreign progress 90, the foreign success and the success with operateType 23 must
    // neither move the bar nor end the page.
    QTest::qWait(500);
    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    QCOMPARE(bar->value(), 30);

    // The final progress 100 and the success end the reset on the result page and unlock the
    // window.
    QTRY_COMPARE_WITH_TIMEOUT(m_scene->pageName(), QStringLiteral("ResultWidgetV2"), 10000);
    QVERIFY(pageTexts().contains(QStringLiteral("Restore successful!")));
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
    // Progress 100 and the success report end the same reset: one question.
    QTest::qWait(400);
    // Answer 1 gives exactly one Reboot call, and answer 0 gives none.
    QCOMPARE(calls(QStringLiteral("Reboot")), reboots);
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));

    m_scene->click(m_scene->button(QStringLiteral("ResultWidgetV2_Button")));
    // The result button leads back to the reset page.
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuFactoryRestoreWidget"));
    // The reset is done; it is not offered again before the reboot.
    QVERIFY(!startVisible());
}

void TestFactoryResetRoad::errorReportEndsOnTheResultPageAndAllowsAnotherTry()
{
    setDialogAnswers({{ConfirmDialog, 1}, {RebootQuestion::dialogName(), 1}});
    // An error report for a foreign operation, which the page must ignore.
    const QString foreign = QStringLiteral("{\"operateID\":\"{other}\",\"operateType\":24,\"errCodeStr\":\"9\"}");
    // This reset's error, with code E42 and message "disk".
    const QString error =
        QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24,\"errCodeStr\":\"E42\",\"errMsg\":\"disk\"}");
    m_answers.insert(QStringLiteral("SystemRestore"),
                     answerThen({0}, {report(QStringLiteral("Error"), foreign, 300),
                                      report(QStringLiteral("Error"), error, 300)}));
    QVERIFY(openResetPage());
    pressStart();
    QTRY_COMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    QTRY_COMPARE_WITH_TIMEOUT(m_scene->pageName(), QStringLiteral("ResultWidgetV2"), 10000);
    const QStringList texts = pageTexts();
    // The result page shows the code in the same form as the tip line, and the message as its own
    // label.
    QVERIFY2(texts.contains(QStringLiteral("Operation failed,error code: E42")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("disk")));
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
    QTest::qWait(200);
    // Even with the reboot question preset to 1, an error leads to no Reboot call.
    QCOMPARE(calls(QStringLiteral("Reboot")), 0);

    m_scene->click(m_scene->button(QStringLiteral("ResultWidgetV2_Button")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuFactoryRestoreWidget"));
    // Unlike after a success, Start is offered again, so cleanup keeps the window.
    QVERIFY(startVisible());
}

VEKTA_ACCOUNT_TEST_MAIN(TestFactoryResetRoad)
#include "tst_factoryresetroad.moc"
