// The V20 reset page on its own: whether the initial image is there, the
// choice it emits after the confirmation, the daemon's error texts and the
// reboot question with the reboot behind fake systemctl.

#include "faketools.h"
#include "initializerestorezem.h"
#include "pagetesthelpers.h"
#include "sysrootfixture.h"
#include "vektatestmain.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using PageTest::named;

namespace {

// Builds the reset page over a fresh fake root in each case, with either an initial.zem image or
// only an initial.tar beside it, and drives it through clicks, its public slots and the dialog
// answers the test sets. confirm sets the answer for the confirmation dialog, expects that
// dialog's exec log line and clicks Start, so every case that needs a busy page reaches it the
// same way. Results are read from the emitted signal, the widgets' visibility and enabled state,
// the tip line and the calls the fake systemctl records. cleanup tears down the page, the tree and
// the dialog answers after each case, so no case sees another's state.
const QString ConfirmDialog = QStringLiteral("InitializeRestoreZem_WarningDialog");
// The tip the page shows when only initial.tar is present; with initial.zem the tip line must be
// empty instead.
const QString MissingImage =
    QStringLiteral("The initial backup file does not exist, so your system cannot be reset to factory settings.");

} // namespace

class TestInitializeRestoreZem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void withoutInitialImageNothingCanStart_data();
    void withoutInitialImageNothingCanStart();
    void confirmedResetSendsTheKeepChoice_data();
    void confirmedResetSendsTheKeepChoice();
    void cancelledConfirmationSendsNothing();
    void daemonErrorsShowTheirText_data();
    void daemonErrorsShowTheirText();
    void rebootQuestionRebootsOrCancels_data();
    void rebootQuestionRebootsOrCancels();

private:
    // Must run first in each case: it creates both the tree and the page that start(), loading()
    // and confirm() look into.
    void makePage(bool withImage);
    QPushButton *start() const { return named<QPushButton>(m_page.get(), QStringLiteral("ResetToFactorySettings_StartRestore")); }
    QWidget *loading() const { return named(m_page.get(), QStringLiteral("ResetToFactorySettings_loadingWidget")); }
    // An answer of 1 accepts the confirmation and 0 declines it.
    void confirm(int answer);

    // Owns the fake root in which makePage writes the image file; cleanup resets it only after the
    // page.
    std::unique_ptr<SysRootFixture> m_tree;
    std::unique_ptr<InitializeRestoreZem> m_page;
};

void TestInitializeRestoreZem::cleanup()
{
    // The page is destroyed before the tree it was built over, and the answers variable is cleared
    // so a later case's dialogs do not get these answers.
    m_page.reset();
    m_tree.reset();
    qunsetenv("YRA_TEST_DIALOG_ANSWERS");
}

void TestInitializeRestoreZem::makePage(bool withImage)
{
    m_tree = std::make_unique<SysRootFixture>();
    // Only the .zem file counts as the initial image; the .tar keeps a file in the backup
    // directory but no image, which is the "no image" row.
    if (withImage)
        m_tree->write(QStringLiteral("/recovery/backup/initial.zem"), "image");
    else
        m_tree->write(QStringLiteral("/recovery/backup/initial.tar"), "not an image");
    m_page = std::make_unique<InitializeRestoreZem>();
    m_page->resize(800, 600);
    m_page->show();
    // Waits until the window is exposed so the later mouse clicks land on a mapped widget.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestInitializeRestoreZem::confirm(int answer)
{
    PageTest::setDialogAnswers({{ConfirmDialog, answer}});
    // Expecting the dialog's info line keeps it out of the output and ties the case to that dialog
    // running under this name.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^VDialog::exec ") + ConfirmDialog));
    QTest::mouseClick(start(), Qt::LeftButton);
    // "Start Restore" works through a queued connection.
    QTest::qWait(50);
}

void TestInitializeRestoreZem::withoutInitialImageNothingCanStart_data()
{
    QTest::addColumn<bool>("withImage");
    QTest::newRow("no image") << false;
    QTest::newRow("an image") << true;
}

void TestInitializeRestoreZem::withoutInitialImageNothingCanStart()
{
    QFETCH(bool, withImage);
    makePage(withImage);
    // Start and the keep-files item both follow the image: with initial.tar both are disabled and
    // the tip carries MissingImage; with initial.zem both are enabled and the tip is empty.
    QCOMPARE(start()->isEnabled(), withImage);
    QCOMPARE(named(m_page.get(), QStringLiteral("yraV20ResetToFactorySettings_savaUserDataItem"))->isEnabled(),
             withImage);
    QCOMPARE(PageTest::tips(m_page.get()), withImage ? QString() : MissingImage);
}

void TestInitializeRestoreZem::confirmedResetSendsTheKeepChoice_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("keep personal files") << true;
    QTest::newRow("clear everything") << false;
}

void TestInitializeRestoreZem::confirmedResetSendsTheKeepChoice()
{
    QFETCH(bool, keep);
    makePage(true);
    auto *keepRadio =
        named<QRadioButton>(m_page.get(), QStringLiteral("yraV20ResetToFactorySettings_savaUserDataItemRadioButton"));
    // Keeping personal files is the page's default, so only the "clear everything" row clicks the
    // radio button.
    QVERIFY(keepRadio->isChecked());
    if (!keep)
        keepRadio->click();
    QCOMPARE(keepRadio->isChecked(), keep);

    QSignalSpy requests(m_page.get(), &InitializeRestoreZem::initializeRestoreV20Clicked);
    confirm(1);
    QCOMPARE(requests.size(), 1);
    // The signal's argument is the inverse of the keep choice: keep=true emits false, and clearing
    // everything emits true.
    QCOMPARE(requests.first().first().toBool(), !keep);
    QVERIFY(loading()->isVisible());
    QVERIFY(!start()->isVisible());
}

void TestInitializeRestoreZem::cancelledConfirmationSendsNothing()
{
    makePage(true);
    QSignalSpy requests(m_page.get(), &InitializeRestoreZem::initializeRestoreV20Clicked);
    // Answer 0 declines the confirmation: no request goes out and Start stays on screen.
    confirm(0);
    QVERIFY(requests.isEmpty());
    QVERIFY(start()->isVisible());
}

void TestInitializeRestoreZem::daemonErrorsShowTheirText_data()
{
    QTest::addColumn<int>("retCode");
    QTest::addColumn<QString>("text");
    QTest::newRow("3") << 3 << QStringLiteral("Invalid path");
    QTest::newRow("5") << 5
                       << QStringLiteral("The initial backup file is broken, so your system cannot be reset to "
                                         "factory settings.");
    // Code 2 has no text of its own, so the tip line stays empty.
    QTest::newRow("2") << 2 << QString();
}

void TestInitializeRestoreZem::daemonErrorsShowTheirText()
{
    QFETCH(int, retCode);
    makePage(true);
    // confirm(1) first puts the page into its busy state, so the checks below see showError bring
    // it back: Start shown, loading hidden, keep item enabled again.
    confirm(1);
    m_page->showError(retCode);
    QTEST(PageTest::tips(m_page.get()), "text");
    QVERIFY(start()->isVisible());
    QVERIFY(!loading()->isVisible());
    QVERIFY(named(m_page.get(), QStringLiteral("yraV20ResetToFactorySettings_savaUserDataItem"))->isEnabled());
}

void TestInitializeRestoreZem::rebootQuestionRebootsOrCancels_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<QStringList>>("reboots");
    QTest::addColumn<int>("cancels");
    // Answer 1 must give exactly one "systemctl reboot -i" and no cancellation; answer 0 must give
    // no systemctl call and one cancelInitRestore signal.
    QTest::newRow("Reboot and Restore") << 1 << QList<QStringList>{{"reboot", "-i"}} << 0;
    QTest::newRow("Cancel") << 0 << QList<QStringList>() << 1;
}

void TestInitializeRestoreZem::rebootQuestionRebootsOrCancels()
{
    QFETCH(int, answer);
    makePage(true);
    FakeTools tools;
    // systemctl with any arguments is answered by the fake and recorded, so a reboot shows up as a
    // recorded call.
    tools.add(QStringLiteral("systemctl"), QStringLiteral("*"), {});
    PageTest::setDialogAnswers({{QStringLiteral("InitializeRestoreZem_doSuccessDialog"), answer}});
    QSignalSpy cancels(m_page.get(), &InitializeRestoreZem::cancelInitRestore);
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("^VDialog::exec InitializeRestoreZem_doSuccessDialog")));
    // doSuccess raises the reboot question directly, without a request sent first.
    m_page->doSuccess();
    QTEST(tools.calls(QStringLiteral("systemctl")), "reboots");
    QTEST(int(cancels.size()), "cancels");
}

VEKTA_TEST_MAIN(TestInitializeRestoreZem)
#include "tst_initializerestorezem.moc"
