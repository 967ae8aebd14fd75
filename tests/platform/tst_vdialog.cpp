/*
 * Tests VDialog's exec(): the value it returns for each way the dialog can end, the preset answers
 * read from the YRA_TEST_DIALOG_ANSWERS environment variable and the log lines they produce, and
 * how centring interacts with later growth or moves. exec() blocks in a modal loop, so each test
 * queues its action with whenShown before it calls exec, and the action finds the dialog as the
 * active modal widget. LogCapture and Answers are scoped helpers that install a message handler or
 * set the variable when constructed and undo it when destroyed, so each setting ends with its
 * test.
 */
#include "vektatestmain.h"

#include "vdialog.h"
#include "viconbutton.h"

#include <QAbstractButton>
#include <QMutex>
#include <QTimer>

#include <functional>

using Vekta::Widget::VDialog;

namespace {

// Acts on the modal dialog as soon as exec() shows it.
void whenShown(const std::function<void(VDialog *)> &action)
{
    // A zero-delay timer fires only once an event loop runs, here the modal loop that exec()
    // starts; running the action at once would find no modal widget.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<VDialog *>(QApplication::activeModalWidget());
        // On failure QVERIFY returns from the lambda, so the failure is recorded and the action is
        // not run on null.
        QVERIFY(dialog);
        action(dialog);
    });
}

// These live at namespace scope because a QtMessageHandler is a plain function pointer and cannot
// capture state.
QStringList s_logged;
QtMessageHandler s_previous = nullptr;

void keepLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only the dialog's exec log lines are kept; every other message is passed on to the handler
    // that was installed before.
    if (message.startsWith(QLatin1String("VDialog::exec")))
        s_logged.append(message);
    else
        s_previous(type, context, message);
}

// Collects the dialogs' log lines for the life of the object.
class LogCapture
{
public:
    LogCapture()
    {
        s_logged.clear();
        // The handler returned here is kept so that the destructor can restore it and keepLines
        // can forward to it.
        s_previous = qInstallMessageHandler(keepLines);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_logged; }
};

// The answers variable for the life of the object.
class Answers
{
public:
    // The JSON maps a dialog's accessible name to the value exec() should return without showing
    // the dialog, as presetAnswerReturnsAtOnceAndLogs shows.
    explicit Answers(const QByteArray &json) { qputenv("YRA_TEST_DIALOG_ANSWERS", json); }
    ~Answers() { qunsetenv("YRA_TEST_DIALOG_ANSWERS"); }
};

void fill(VDialog &dialog)
{
    // The accessible name is the key that the answers JSON is searched for, and it starts the
    // logged line.
    dialog.setAccessibleName(QStringLiteral("Test_RestoreDialog"));
    dialog.setTitle(QStringLiteral("Restore"));
    dialog.setMessage(QStringLiteral("Are you sure?"));
    dialog.addButton(QStringLiteral("Cancel"));
    // This button has index 1, and the true argument makes it the default, the one that Return
    // chooses in enterChoosesTheDefaultButton.
    dialog.addButton(QStringLiteral("Restore"), true, VDialog::WarningButton);
}

} // namespace

class TestVDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void execReturnsTheClickedButtonsIndex_data();
    void execReturnsTheClickedButtonsIndex();
    void otherWaysOutReturnMinusOne_data();
    void otherWaysOutReturnMinusOne();
    void enterChoosesTheDefaultButton();
    void dialogWithoutButtonsEndsWithMinusOne();
    void getButtonOfABadIndexIsNull();
    void presetAnswerReturnsAtOnceAndLogs_data();
    void presetAnswerReturnsAtOnceAndLogs();
    void unlistedDialogRunsAndLogsItsAnswer();
    void withoutTheVariableNothingIsLogged();
    void centredAgainAfterItGrew();
    void laterMoveWinsOverCentring();
};

void TestVDialog::execReturnsTheClickedButtonsIndex_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
}

void TestVDialog::execReturnsTheClickedButtonsIndex()
{
    QFETCH(int, button);
    VDialog dialog;
    fill(dialog);
    // getButton's index is the same value that exec() returns when that button is clicked.
    whenShown([button](VDialog *shown) { QTest::mouseClick(shown->getButton(button), Qt::LeftButton); });
    QCOMPARE(dialog.exec(), button);
    QVERIFY(!dialog.isVisible());
}

void TestVDialog::otherWaysOutReturnMinusOne_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("escape") << "escape";
    QTest::newRow("close button") << "close button";
    QTest::newRow("reject") << "reject";
    QTest::newRow("window close") << "window close";
}

void TestVDialog::otherWaysOutReturnMinusOne()
{
    QFETCH(QString, way);
    VDialog dialog;
    fill(dialog);
    whenShown([way](VDialog *shown) {
        if (way == QLatin1String("escape"))
            QTest::keyClick(shown, Qt::Key_Escape);
        else if (way == QLatin1String("close button"))
            QTest::mouseClick(shown->findChild<Vekta::Widget::VIconButton *>(), Qt::LeftButton);
        else if (way == QLatin1String("reject"))
            shown->reject();
        else
            shown->close();
    });
    // QDialog itself would give 0 here, the first button's index.
    QCOMPARE(dialog.exec(), -1);
}

void TestVDialog::enterChoosesTheDefaultButton()
{
    VDialog dialog;
    fill(dialog);
    // Return chooses button 1, the one added with true, and not the first button.
    whenShown([](VDialog *shown) { QTest::keyClick(shown, Qt::Key_Return); });
    QCOMPARE(dialog.exec(), 1);
}

void TestVDialog::dialogWithoutButtonsEndsWithMinusOne()
{
    VDialog dialog;
    dialog.setMessage(QStringLiteral("The file system of the device is unsupported."));
    whenShown([](VDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    // A dialog without buttons still ends on Escape, with -1.
    QCOMPARE(dialog.exec(), -1);
}

void TestVDialog::getButtonOfABadIndexIsNull()
{
    VDialog dialog;
    fill(dialog);
    QVERIFY(dialog.getButton(0));
    QCOMPARE(dialog.getButton(1)->text(), QStringLiteral("Restore"));
    // An index past the end or below zero gives null.
    QVERIFY(!dialog.getButton(2));
    QVERIFY(!dialog.getButton(-1));
}

void TestVDialog::presetAnswerReturnsAtOnceAndLogs_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("a button") << 1;
    QTest::newRow("no button") << -1;
}

void TestVDialog::presetAnswerReturnsAtOnceAndLogs()
{
    QFETCH(int, answer);
    LogCapture log;
    // The Other key matches no dialog shown here and must not change the result.
    Answers answers(QStringLiteral("{\"Test_RestoreDialog\": %1, \"Other\": 0}").arg(answer).toUtf8());
    VDialog dialog;
    fill(dialog);
    // Nothing clicks: a shown dialog would block here.
    QCOMPARE(dialog.exec(), answer);
    // The dialog is never shown; exec() returns the preset answer directly.
    QVERIFY(!dialog.isVisible());
    // The log line has the accessible name, then the quoted title and message, then an arrow and
    // the result.
    QCOMPARE(log.lines(), QStringList{QStringLiteral(
                              "VDialog::exec Test_RestoreDialog \"Restore\" \"Are you sure?\" -> %1")
                                          .arg(answer)});
}

void TestVDialog::unlistedDialogRunsAndLogsItsAnswer()
{
    LogCapture log;
    // An empty object still turns logging on; with no entry for this dialog, exec() runs normally
    // and then logs the index of the clicked button.
    Answers answers("{}");
    VDialog dialog;
    fill(dialog);
    dialog.setMessage(QStringLiteral("Two\nlines"));
    whenShown([](VDialog *shown) { QTest::mouseClick(shown->getButton(0), Qt::LeftButton); });
    QCOMPARE(dialog.exec(), 0);
    // In the logged message the newline appears as backslash and n, so the entry stays on one
    // line.
    QCOMPARE(log.lines(), QStringList{QStringLiteral(
                              "VDialog::exec Test_RestoreDialog \"Restore\" \"Two\\nlines\" -> 0")});
}

void TestVDialog::withoutTheVariableNothingIsLogged()
{
    LogCapture log;
    VDialog dialog;
    fill(dialog);
    whenShown([](VDialog *shown) { shown->reject(); });
    QCOMPARE(dialog.exec(), -1);
    // When the variable is not set, exec() logs nothing.
    QVERIFY(log.lines().isEmpty());
}

void TestVDialog::centredAgainAfterItGrew()
{
    QWidget window;
    window.setGeometry(100, 100, 900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    VDialog dialog(&window);
    dialog.setMessage(QStringLiteral("A message"));
    dialog.addButton(QStringLiteral("Cancel"));
    // The dialog is centred while still small; the button and the longer message added below make
    // it grow before it is shown.
    dialog.moveToCenter();
    // The program adds the last button after centring; the dialog grows.
    dialog.addButton(QStringLiteral("A button with a rather long text"), true);
    dialog.setMessage(QStringLiteral("A message that has become a good deal longer than it was when "
                                     "the dialog was centred, so that it wraps onto more lines."));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Centres of the frame geometries are compared with two pixels of slack, so the dialog must be
    // centred again at its final size when shown.
    const QPoint offset = dialog.frameGeometry().center() - window.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestVDialog::laterMoveWinsOverCentring()
{
    VDialog dialog;
    dialog.setMessage(QStringLiteral("A message"));
    dialog.moveToCenter();
    // An explicit move after moveToCenter must hold, so the centring done on show must not
    // override it.
    dialog.move(10, 20);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pos(), QPoint(10, 20));
}

VEKTA_TEST_MAIN(TestVDialog)
#include "tst_vdialog.moc"
