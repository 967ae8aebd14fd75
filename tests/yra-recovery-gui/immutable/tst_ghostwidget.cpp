// The system clone page on its own: the directory check against a fake df,
// the space display, the tips and the start.

#include "accessibletree.h"
#include "faketools.h"
#include "immughostwidget.h"
#include "vcoloredprogressbar.h"
#include "vektatestmain.h"
#include "vfilechooseredit.h"
#include "vfiledialog.h"
#include "widgettesthelpers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using Vekta::Widget::VColoredProgressBar;
using Vekta::Widget::VFileChooserEdit;
using WidgetTest::find;

namespace {

// 2^30 bytes; the space rows are given in these units.
constexpr quint64 GiB = 1073741824;

// The exact style sheet of a tip shown in red. A normal tip has an empty style sheet.
const QString RedStyle = QStringLiteral("QLabel {color: #FF0000;border: none;background-color: transparent;}");

// Fake df -T output: the header and one row for /dev/sdb1 of the given type, mounted under a media
// path.
QByteArray dfLine(const QString &fsType)
{
    return "Filesystem Type 1K-blocks Used Available Use% Mounted on\n/dev/sdb1 " + fsType.toUtf8()
        + " 100 10 90 10% /media/u/disk\n";
}

// Found by its text, "Start Backup"; nullptr if no button carries that text.
QPushButton *startButton(ImmuGhostWidget &page)
{
    for (QPushButton *button : page.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Start Backup"))
            return button;
    }
    return nullptr;
}

VFileChooserEdit *chooser(ImmuGhostWidget &page)
{
    return find<VFileChooserEdit>(&page, QStringLiteral("SystemClone_SelectADirectory"));
}

QLabel *tipsLabel(ImmuGhostWidget &page)
{
    return find<QLabel>(&page, QStringLiteral("yraImmuGhostWidget_tipsLabel"));
}

// The visible label of the card whose text starts with @p prefix.
QString cardText(ImmuGhostWidget &page, const QString &prefix)
{
    // Returns the first label whose text starts with prefix, or an empty string. Hidden labels
    // count as well.
    for (QLabel *label : page.findChildren<QLabel *>()) {
        if (label->text().startsWith(prefix))
            return label->text();
    }
    return QString();
}

int barValue(ImmuGhostWidget &page)
{
    // Reads the first VColoredProgressBar found under the page.
    return page.findChild<VColoredProgressBar *>()->value();
}

// The user picks @p dir in the chooser's dialog.
void choose(ImmuGhostWidget &page, const QString &dir)
{
    VFileChooserEdit *edit = chooser(page);
    // Opens the chooser's own dialog and accepts it with dir selected, so the page has run its
    // check by the time accept() returns.
    edit->showFileDialog();
    QVERIFY(edit->fileDialog());
    edit->fileDialog()->selectFile(dir);
    edit->fileDialog()->accept();
}

} // namespace

class TestGhostWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void freshPageWaitsForADirectory();
    void directoryOnASupportedFileSystemAsksForTheSpace_data();
    void directoryOnASupportedFileSystemAsksForTheSpace();
    void directoryOnAnUnsupportedFileSystemIsRefusedInRed_data();
    void directoryOnAnUnsupportedFileSystemIsRefusedInRed();
    void cancelledDialogChangesNothing();
    void spaceDisplay_data();
    void spaceDisplay();
    void emptyTipIsHiddenWhateverTheStyle_data();
    void emptyTipIsHiddenWhateverTheStyle();
    void unknownCardIconKeepsTheIcon();
    void startIsEmittedAfterTheClickWithTheShownDirectory();
    void resetEmptiesTheChooser();
    void directoryFieldIsReachedByItsName();

private:
    std::unique_ptr<FakeTools> m_tools;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ImmuGhostWidget> m_page;
    QString m_disk;
};

void TestGhostWidget::init()
{
    // A fresh FakeTools per test, so df answers and recorded calls never carry over from one test
    // to the next.
    m_tools = std::make_unique<FakeTools>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("disk")));
    // The canonical form, with links resolved, is the one the tests expect in the signal, the df
    // call and selectedDir().
    m_disk = QDir(m_dir->filePath(QStringLiteral("disk"))).canonicalPath();
    m_page = std::make_unique<ImmuGhostWidget>(nullptr);
    m_page->resize(828, 600);
    // Shown and exposed, because several checks use isVisible(), which is false for widgets in a
    // hidden window.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestGhostWidget::cleanup()
{
    // The page goes first, then the directory it may point at, then the fake tools.
    m_page.reset();
    m_dir.reset();
    m_tools.reset();
}

void TestGhostWidget::freshPageWaitsForADirectory()
{
    ImmuGhostWidget &page = *m_page;
    QCOMPARE(find<QLabel>(&page, QStringLiteral("yraBackup_SystemCloneSettingsLabel"))->text(),
             QStringLiteral("System Clone"));
    QCOMPARE(find<QLabel>(&page, QStringLiteral("yraBackup_SystemCloneSettingsDesLabel"))->text(),
             QStringLiteral("One click clone the system and data, and can be installed to other device"));
    QVERIFY(find(&page, QStringLiteral("yraImmuGhostWidget_calculateTipWidget")));
    auto *line = find<QLineEdit>(&page, QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"));
    QVERIFY(line);
    QVERIFY(line->isReadOnly());
    QVERIFY(line->text().isEmpty());
    QCOMPARE(chooser(page)->fileMode(), QFileDialog::Directory);
    QVERIFY(chooser(page)->isEnabled());
    QVERIFY(!startButton(page)->isEnabled());
    QVERIFY(!tipsLabel(page)->isVisible());
    QCOMPARE(cardText(page, QStringLiteral("Select a directory")),
             QStringLiteral("Select a directory to save the .yimg image file"));
    // Before any space is known the card reads "0GB/0GB"; once a check starts it reads
    // "0GB/0.0GB".
    QCOMPARE(cardText(page, QStringLiteral("Available: ")), QStringLiteral("Available: 0GB/0GB"));
}

void TestGhostWidget::directoryOnASupportedFileSystemAsksForTheSpace_data()
{
    QTest::addColumn<QString>("fsType");
    QTest::newRow("ext4") << "ext4";
    QTest::newRow("btrfs") << "btrfs";
    QTest::newRow("xfs") << "xfs";
}

void TestGhostWidget::directoryOnASupportedFileSystemAsksForTheSpace()
{
    QFETCH(QString, fsType);
    // df answers any call whose arguments match "-T *".
    m_tools->add(QStringLiteral("df"), QStringLiteral("-T *"), dfLine(fsType));
    ImmuGhostWidget &page = *m_page;
    // An earlier tip, which the new check must hide.
    page.setTips(QStringLiteral("an earlier tip"), false);
    QSignalSpy check(&page, &ImmuGhostWidget::checkSpaceSignal);

    choose(page, m_disk);

    QCOMPARE(check.count(), 1);
    QCOMPARE(check.first().at(0).toString(), m_disk);
    // Exactly one df call, with -T and the chosen directory.
    QCOMPARE(m_tools->calls(QStringLiteral("df")), QList<QStringList>({{QStringLiteral("-T"), m_disk}}));
    // While the space is being calculated, the chooser and Start are disabled and the bar stays at
    // 0.
    QVERIFY(!chooser(page)->isEnabled());
    QVERIFY(!startButton(page)->isEnabled());
    QVERIFY(!tipsLabel(page)->isVisible());
    QCOMPARE(cardText(page, QStringLiteral("Calculating")), QStringLiteral("Calculating space..."));
    QCOMPARE(cardText(page, QStringLiteral("Available: ")), QStringLiteral("Available: 0GB/0.0GB"));
    QCOMPARE(barValue(page), 0);
}

void TestGhostWidget::directoryOnAnUnsupportedFileSystemIsRefusedInRed_data()
{
    QTest::addColumn<QByteArray>("dfOutput");
    QTest::addColumn<int>("dfExit");
    QTest::newRow("vfat") << dfLine(QStringLiteral("vfat")) << 0;
    QTest::newRow("ntfs") << dfLine(QStringLiteral("ntfs")) << 0;
    // A tmpfs row is not on a /dev device and counts as unsupported, like vfat and ntfs. A failing
    // df, with exit 1 and no output, is refused the same way.
    QTest::newRow("not on a device") << QByteArray("Filesystem Type 1K-blocks Used Available Use% Mounted on\n"
                                                   "tmpfs tmpfs 100 0 100 0% /tmp\n")
                                     << 0;
    QTest::newRow("df fails") << QByteArray() << 1;
}

void TestGhostWidget::directoryOnAnUnsupportedFileSystemIsRefusedInRed()
{
    QFETCH(QByteArray, dfOutput);
    QFETCH(int, dfExit);
    m_tools->add(QStringLiteral("df"), QStringLiteral("-T *"), dfOutput, dfExit);
    ImmuGhostWidget &page = *m_page;
    // An earlier directory had room: the refusal takes the start back.
    page.setStartButtonEnabled(true);
    QSignalSpy check(&page, &ImmuGhostWidget::checkSpaceSignal);

    choose(page, m_disk);

    // No space check is requested, and the chooser is free for another pick.
    QCOMPARE(check.count(), 0);
    QVERIFY(chooser(page)->isEnabled());
    QVERIFY(!startButton(page)->isEnabled());
    QVERIFY(tipsLabel(page)->isVisible());
    QCOMPARE(tipsLabel(page)->text(),
             QStringLiteral("The file system of the selected directory is unsupported. Please select one on a "
                            "disk in ext4, btrfs, xfs format."));
    QCOMPARE(tipsLabel(page)->styleSheet(), RedStyle);
}

void TestGhostWidget::cancelledDialogChangesNothing()
{
    ImmuGhostWidget &page = *m_page;
    page.setStartButtonEnabled(true);
    QSignalSpy check(&page, &ImmuGhostWidget::checkSpaceSignal);
    chooser(page)->showFileDialog();
    chooser(page)->fileDialog()->reject();

    // Rejecting the dialog leaves Start enabled and runs no df.
    QCOMPARE(check.count(), 0);
    QVERIFY(m_tools->calls(QStringLiteral("df")).isEmpty());
    QVERIFY(startButton(page)->isEnabled());
    QVERIFY(chooser(page)->isEnabled());
}

void TestGhostWidget::spaceDisplay_data()
{
    QTest::addColumn<quint64>("used");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");

    // 40 of 100 GiB used: the bar shows 40, and the card shows the 60 GiB free with one decimal
    // and spaced units.
    QTest::newRow("40 of 100 GiB") << 40 * GiB << 100 * GiB << 40 << "Available: 60.0 GB/100.0 GB";
    // Used is 999/1000 GiB by integer division, 1072668082 of 1073741824 bytes. That is 99.9
    // percent, shown as 99, and the 1073742 bytes left read as 1.0 MB.
    QTest::newRow("truncated percent") << 999 * GiB / 1000 << GiB << 99 << "Available: 1.0 MB/1.0 GB";
    // A used size of 0 with a known total counts as a full disk: the bar shows 100 and the card
    // uses the unspaced "0GB" form.
    QTest::newRow("full disk shown by a used size of 0") << quint64(0) << 100 * GiB << 100
                                                         << "Available: 0GB/100.0GB";
    // When both sizes are zero, the bar shows 0 and the text matches that of a started check.
    QTest::newRow("nothing known") << quint64(0) << quint64(0) << 0 << "Available: 0GB/0.0GB";
    // A used size above the total caps the bar at 100 and shows the free space as "0 Byte".
    QTest::newRow("used beyond the total") << 120 * GiB << 100 * GiB << 100 << "Available: 0 Byte/100.0 GB";
}

void TestGhostWidget::spaceDisplay()
{
    QFETCH(quint64, used);
    QFETCH(quint64, total);
    m_page->setSpaceInfo(used, total);
    QTEST(barValue(*m_page), "percent");
    QTEST(cardText(*m_page, QStringLiteral("Available: ")), "text");
}

void TestGhostWidget::emptyTipIsHiddenWhateverTheStyle_data()
{
    QTest::addColumn<bool>("normalStyle");
    QTest::newRow("normal") << true;
    QTest::newRow("red") << false;
}

void TestGhostWidget::emptyTipIsHiddenWhateverTheStyle()
{
    QFETCH(bool, normalStyle);
    ImmuGhostWidget &page = *m_page;
    page.setTips(QStringLiteral("Space calculating failed"), normalStyle);
    QVERIFY(tipsLabel(page)->isVisible());
    // A normal tip carries no style sheet, while a red one carries RedStyle.
    QCOMPARE(tipsLabel(page)->styleSheet(), normalStyle ? QString() : RedStyle);
    // An empty text hides the tip in both styles.
    page.setTips(QString(), normalStyle);
    QVERIFY(!tipsLabel(page)->isVisible());
}

void TestGhostWidget::unknownCardIconKeepsTheIcon()
{
    ImmuGhostWidget &page = *m_page;
    page.setCardTipsStatus(2);
    page.setCardTipsIcon(0);
    // Counts a label with a pixmap at most 64 pixels wide as the card icon.
    const auto hasIcon = [&page] {
        for (QLabel *label : page.findChildren<QLabel *>()) {
            if (!label->pixmap().isNull() && label->pixmap().width() <= 64)
                return true;
        }
        return false;
    };
    QVERIFY(hasIcon());
    // Setting 3 leaves the icon from 0 in place, while 2 removes it.
    page.setCardTipsIcon(3);
    QVERIFY(hasIcon());
    page.setCardTipsIcon(2);
    QVERIFY(!hasIcon());
}

void TestGhostWidget::startIsEmittedAfterTheClickWithTheShownDirectory()
{
    m_tools->add(QStringLiteral("df"), QStringLiteral("-T *"), dfLine(QStringLiteral("ext4")));
    ImmuGhostWidget &page = *m_page;
    choose(page, m_disk);
    // Start is enabled by hand, because no space answer comes in this test.
    page.setStartButtonEnabled(true);
    QSignalSpy start(&page, &ImmuGhostWidget::start);

    QTest::mouseClick(startButton(page), Qt::LeftButton);
    // The signal is not emitted during the click itself but later from the event loop, so the
    // count is first 0 and then 1.
    QCOMPARE(start.count(), 0);
    QTRY_COMPARE(start.count(), 1);
    // The signal carries the chosen directory, the same one selectedDir() returns.
    QCOMPARE(start.first().at(0).toString(), m_disk);
    QCOMPARE(page.selectedDir(), m_disk);
}

void TestGhostWidget::resetEmptiesTheChooser()
{
    m_tools->add(QStringLiteral("df"), QStringLiteral("-T *"), dfLine(QStringLiteral("ext4")));
    ImmuGhostWidget &page = *m_page;
    choose(page, m_disk);
    // Clears the chosen path and the field, which shows its placeholder again.
    page.resetDirChooser();
    auto *line = find<QLineEdit>(&page, QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"));
    QVERIFY(line->text().isEmpty());
    QCOMPARE(line->placeholderText(), QStringLiteral("Select a Directory"));
    QVERIFY(page.selectedDir().isEmpty());
}

// Assistive technology finds the chosen directory under the line edit's
// name, and the focus lands on that field.
void TestGhostWidget::directoryFieldIsReachedByItsName()
{
    ImmuGhostWidget &page = *m_page;
    // The window must be active for the focus part of the check.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    find<QLineEdit>(&page, QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"))->setText(m_disk);
    // An empty result passes; any other text is printed as the failure message.
    const QString miss =
        namedFieldMiss(&page, QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"), m_disk, chooser(page));
    QVERIFY2(miss.isEmpty(), qPrintable(miss));
}

VEKTA_TEST_MAIN(TestGhostWidget)
#include "tst_ghostwidget.moc"
