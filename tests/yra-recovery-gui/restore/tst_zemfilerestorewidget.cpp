// The image-file restore page on its own: the directory chooser, the size
// of the image files, the path that "Start Restore" sends, and the tip line
// the module drives.

#include "pagetesthelpers.h"
#include "vektatestmain.h"
#include "zemfilerestorewidget.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using PageTest::named;

namespace {

// Power of two (2^30) so that each test size is an exact fraction of a GiB and the expected
// rounding is easy to follow.
constexpr qint64 GiB = 1073741824;

// Creates or truncates @p path and stretches it to @p size bytes with QFile::resize, so large
// sizes cost no real data. A failed QVERIFY here returns only from this helper.
void writeSized(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

} // namespace

class TestZemFileRestoreWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void imageFilesGiveTheSizeInWholeGiB_data();
    void imageFilesGiveTheSizeInWholeGiB();
    void directoryWithoutImagesChangesNothing();
    void cancelledChooserChangesNothing();
    void longPathIsElidedAndSentWhole();
    void tipLineFollowsTheModule();

private:
    /// Opens the chooser and answers it with @p directory (empty: cancel).
    void choose(const QString &directory);
    // The Start Restore button. The tests expect it to stay disabled until a directory with image
    // files has been chosen.
    QPushButton *startButton() const { return named<QPushButton>(m_page.get(), QStringLiteral("yraOtherWays_Restore")); }
    QLabel *label(const QString &name) const { return named<QLabel>(m_page.get(), name); }

    // One temporary directory for the whole test object, so each test and each data row works in a
    // subdirectory of its own name.
    QTemporaryDir m_dir;
    std::unique_ptr<zemFileRestoreWidget> m_page;
};

void TestZemFileRestoreWidget::init()
{
    // A new page for each test, so no choice made by an earlier test carries over.
    m_page = std::make_unique<zemFileRestoreWidget>();
    m_page->resize(800, 600);
    m_page->show();
    // The page must really be on screen, because several checks read isVisible().
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestZemFileRestoreWidget::cleanup()
{
    m_page.reset();
}

void TestZemFileRestoreWidget::choose(const QString &directory)
{
    // The zero timer is queued before the click. It fires inside the modal loop of the chooser
    // that the click opens, which is why the dialog is found as the active modal widget. An empty
    // @p directory rejects the dialog, as a cancel would.
    QTimer::singleShot(0, this, [directory] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (directory.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(directory);
        dialog->selectFile(directory);
        // Called by name, so the dialog's own accept handling runs.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // After a first choice the page offers its reselect button instead, so the select button may
    // no longer be there.
    QPushButton *select = named<QPushButton>(m_page.get(), QStringLiteral("yraOtherWays_SelectFile"));
    if (!select)
        select = named<QPushButton>(m_page.get(), QStringLiteral("yraOtherWays_ReselectFile"));
    QTest::mouseClick(select, Qt::LeftButton);
}

void TestZemFileRestoreWidget::imageFilesGiveTheSizeInWholeGiB_data()
{
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QString>("size");
    // Worked numbers: 2 GiB + GiB/4 = 2.25 GiB must show "2G", and 2 GiB + 3·GiB/4 = 2.75 GiB must
    // show "3G". The size is rounded to the nearest whole GiB, not cut down.
    QTest::newRow("2.25 GiB") << GiB / 4 << QStringLiteral("Backup file size : 2G");
    QTest::newRow("2.75 GiB") << 3 * GiB / 4 << QStringLiteral("Backup file size : 3G");
}

void TestZemFileRestoreWidget::imageFilesGiveTheSizeInWholeGiB()
{
    QFETCH(qint64, second);
    QFETCH(QString, size);
    // Named after the row's size, so the two rows never share a directory.
    const QString dir = m_dir.filePath(QString::number(second));
    QVERIFY(QDir().mkpath(dir));
    // Sparse files: only their sizes count.
    writeSized(dir + QStringLiteral("/a.zem"), 2 * GiB);
    writeSized(dir + QStringLiteral("/b.zem"), second);
    // The 5 GiB .tar file must not count. Otherwise the expected sizes would be 7G and 8G.
    writeSized(dir + QStringLiteral("/other.tar"), 5 * GiB);
    QVERIFY(!startButton()->isEnabled());

    choose(dir);
    QStringList texts;
    // The size label is found by its text among all visible labels. The failure message lists
    // every visible text, joined by '|'.
    for (QLabel *shown : m_page->findChildren<QLabel *>()) {
        if (shown->isVisible())
            texts << shown->text();
    }
    QVERIFY2(texts.contains(size), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(startButton()->isEnabled());
    // A successful choice swaps the select button for the reselect button.
    QVERIFY(named(m_page.get(), QStringLiteral("yraOtherWays_ReselectFile")));
    QSignalSpy starts(m_page.get(), &zemFileRestoreWidget::startZemRestoreSignal);
    QTest::mouseClick(startButton(), Qt::LeftButton);
    QCOMPARE(starts.size(), 1);
    // The signal's first argument is the chosen directory as given, not the label's text.
    QCOMPARE(starts.first().first().toString(), dir);
}

void TestZemFileRestoreWidget::directoryWithoutImagesChangesNothing()
{
    const QString images = m_dir.filePath(QStringLiteral("images"));
    const QString empty = m_dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(images));
    QVERIFY(QDir().mkpath(empty));
    writeSized(images + QStringLiteral("/a.zem"), GiB);
    choose(images);
    // The second choice goes through the reselect button. A directory with no .zem file must leave
    // the earlier choice and the enabled button as they were.
    choose(empty);
    QCOMPARE(label(QStringLiteral("yraOtherWays_DestPathLabel"))->text(), images);
    QVERIFY(startButton()->isEnabled());
}

void TestZemFileRestoreWidget::cancelledChooserChangesNothing()
{
    choose(QString());
    // With nothing chosen, the path label stays hidden.
    QVERIFY(!label(QStringLiteral("yraOtherWays_DestPathLabel"))->isVisible());
    QVERIFY(!startButton()->isEnabled());
}

void TestZemFileRestoreWidget::longPathIsElidedAndSentWhole()
{
    // 160 'x' characters make the path far wider than the 800-pixel page, so the label has to
    // shorten it.
    const QString dir = m_dir.filePath(QStringLiteral("a-rather-long-directory-name/") + QString(160, QLatin1Char('x')));
    QVERIFY(QDir().mkpath(dir));
    writeSized(dir + QStringLiteral("/a.zem"), GiB);
    choose(dir);
    QLabel *path = label(QStringLiteral("yraOtherWays_DestPathLabel"));
    // U+2026 is the ellipsis character that the shortened label text must contain.
    QVERIFY(path->text().contains(QChar(0x2026)));
    // The full path stays reachable through the tooltip, and the signal also carries it whole.
    QCOMPARE(path->toolTip(), dir);
    QSignalSpy starts(m_page.get(), &zemFileRestoreWidget::startZemRestoreSignal);
    QTest::mouseClick(startButton(), Qt::LeftButton);
    QCOMPARE(starts.first().first().toString(), dir);
}

void TestZemFileRestoreWidget::tipLineFollowsTheModule()
{
    QLabel *tips = label(QStringLiteral("yraOtherWays_ErrorInfoLabel"));
    QPushButton *cancel = named<QPushButton>(m_page.get(), QStringLiteral("yraOtherWays_Cancel"));
    m_page->setTips(true, QStringLiteral("Preparing for system restore..."));
    QCOMPARE(tips->text(), QStringLiteral("Preparing for system restore..."));
    // While busy, the tip line has no style sheet of its own.
    QVERIFY(tips->styleSheet().isEmpty());
    QVERIFY(named(m_page.get(), QStringLiteral("yraOtherWays_VSpinner"))->isVisible());
    QVERIFY(!cancel->isEnabled());
    // While the module works, neither cancel nor start can be pressed.
    QVERIFY(!startButton()->isEnabled());

    // With false, the text argument is not used. The page shows its fixed warning in red instead.
    m_page->setTips(false, QString());
    QCOMPARE(tips->text(),
             QStringLiteral("Attention: Your current system will be restored. Please proceed carefully!"));
    QVERIFY(tips->styleSheet().contains(QLatin1String("#FF0000")));
    QVERIFY(!named(m_page.get(), QStringLiteral("yraOtherWays_VSpinner"))->isVisible());
    QVERIFY(cancel->isEnabled());

    QSignalSpy cancels(m_page.get(), &zemFileRestoreWidget::cancelBtnSignal);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(cancels.size(), 1);
}

VEKTA_TEST_MAIN(TestZemFileRestoreWidget)
#include "tst_zemfilerestorewidget.moc"
