/*
 * Tests the file-chooser edit and its dialog against a scratch folder tree built by makeTree. The
 * chooser tests open the dialog through showFileDialog, drive it with selectFile, accept or
 * reject, and then check the order of the textChanged and dialogClosed signals and how long the
 * dialog lives. The dialog tests switch on mixed selection, pick entries directly in the dialog's
 * visible item view through selectEntries, and check what selectedFiles returns after accept. Each
 * test makes its own chooser or dialog and its own temporary folder, so no state passes between
 * tests.
 */
#include "vektatestmain.h"

#include "vfilechooseredit.h"
#include "vfiledialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

using Vekta::Widget::VFileChooserEdit;
using Vekta::Widget::VFileDialog;

namespace {

// Makes two folders (backups, with old inside it, and photos) and two text files. Each file is
// opened for writing and closed at the end of its scope, so it is left empty. The mixed-selection
// tests need files and folders side by side.
void makeTree(const QTemporaryDir &dir)
{
    // mkpath also creates the intermediate backups folder, so this one call makes both levels.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("backups/old")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("photos")));
    for (const QString &name : {QStringLiteral("notes.txt"), QStringLiteral("list.txt")}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

// Tells the two possible entry views apart by their object names. Both can exist at once, so only
// the visible one counts. Returns null when neither view is visible.
QAbstractItemView *entryView(QFileDialog *dialog)
{
    for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>()) {
        const QString name = view->objectName();
        if ((name == QLatin1String("listView") || name == QLatin1String("treeView")) && view->isVisible())
            return view;
    }
    return nullptr;
}

// Selects the entries named @p names in the dialog's list, once it lists them.
void selectEntries(QFileDialog *dialog, const QStringList &names)
{
    QAbstractItemView *view = entryView(dialog);
    QVERIFY(view);
    // Polls because the file system model fills its rows in the background. With names {notes.txt,
    // list.txt}, it waits until the root shows at least two rows.
    QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) >= names.size());
    // Starting from an empty selection means the final count reflects only the rows picked here.
    view->selectionModel()->clearSelection();
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        // Compares bare file names, not paths. Rows selects every column of the matching row.
        if (names.contains(index.data(QFileSystemModel::FileNameRole).toString()))
            view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Each name must match exactly one row. A name that is not listed leaves the count short, and
    // the check fails here.
    QCOMPARE(view->selectionModel()->selectedRows().size(), names.size());
}

} // namespace

class TestVFileChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptedPathIsTheTextBeforeDialogClosed();
    void rejectedDialogKeepsTheText();
    void disabledChooserOpensNothing();
    void mixedSelectionAcceptsFilesAndFolders();
    void filesAloneAcceptAsUsual();
};

// Checks the order in which an accepted choice is reported. textChanged with the new path comes
// first, then dialogClosed, whose handler already sees the new text.
void TestVFileChooser::acceptedPathIsTheTextBeforeDialogClosed()
{
    QTemporaryDir dir;
    makeTree(dir);
    VFileChooserEdit chooser;
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setText(dir.path());
    chooser.show();

    QStringList events;
    connect(&chooser, &VFileChooserEdit::textChanged, this,
            [&](const QString &text) { events.append(QStringLiteral("text ") + text); });
    connect(&chooser, &VFileChooserEdit::dialogClosed, this, [&](int code) {
        // Reads chooser.text() at the moment of the signal, so the log shows whether the text was
        // already updated when dialogClosed fired.
        events.append(QStringLiteral("closed %1 with %2").arg(code).arg(chooser.text()));
    });

    chooser.showFileDialog();
    VFileDialog *dialog = chooser.fileDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
    // compares equal.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    const QString chosen = QDir(dir.filePath(QStringLiteral("backups"))).canonicalPath();
    dialog->selectFile(chosen);
    dialog->accept();

    // The code 1 is QDialog::Accepted. For chosen = <tmp>/backups, the log must be exactly ["text
    // <tmp>/backups", "closed 1 with <tmp>/backups"].
    QCOMPARE(events, QStringList({QStringLiteral("text ") + chosen,
                                  QStringLiteral("closed 1 with ") + chosen}));
    // Polls, because the dialog is expected to go away only after the close has been handled.
    QTRY_VERIFY(!chooser.fileDialog());
}

// The starting text names a folder that does not exist, so the dialog is expected to open in the
// home folder. Rejecting it must report code 0, emit no textChanged, and keep the old text.
void TestVFileChooser::rejectedDialogKeepsTheText()
{
    VFileChooserEdit chooser;
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setText(QStringLiteral("/nowhere/at/all"));
    chooser.show();
    QSignalSpy changed(&chooser, &VFileChooserEdit::textChanged);
    QSignalSpy closed(&chooser, &VFileChooserEdit::dialogClosed);

    chooser.showFileDialog();
    QVERIFY(chooser.fileDialog());
    QCOMPARE(QDir(chooser.fileDialog()->directory()).canonicalPath(), QDir::home().canonicalPath());
    chooser.fileDialog()->reject();

    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().at(0).toInt(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(chooser.text(), QStringLiteral("/nowhere/at/all"));
}

// A disabled chooser must neither create a dialog nor emit dialogOpened when asked to show one.
void TestVFileChooser::disabledChooserOpensNothing()
{
    VFileChooserEdit chooser;
    chooser.show();
    chooser.setEnabled(false);
    QSignalSpy opened(&chooser, &VFileChooserEdit::dialogOpened);
    chooser.showFileDialog();
    QVERIFY(!chooser.fileDialog());
    QCOMPARE(opened.count(), 0);
}

// With mixed selection on, an ExistingFiles dialog must accept one file together with two folders
// and return all three.
void TestVFileChooser::mixedSelectionAcceptsFilesAndFolders()
{
    QTemporaryDir dir;
    makeTree(dir);
    VFileDialog dialog;
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAllowMixedSelection(true);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDirectory(dir.path());
    dialog.show();

    selectEntries(&dialog, {QStringLiteral("notes.txt"), QStringLiteral("photos"),
                            QStringLiteral("backups")});
    dialog.accept();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The order of selectedFiles follows the dialog, so the list is sorted before comparing. All
    // three paths share the same prefix, so sorting first and canonicalising afterwards keeps them
    // in the order of the expected list.
    QStringList chosen = dialog.selectedFiles();
    chosen.sort();
    const QString root = QDir(dir.path()).canonicalPath();
    QStringList expected{root + "/backups", root + "/notes.txt", root + "/photos"};
    // Resolves links so that each path lines up with root, which is itself canonical.
    for (QString &path : chosen)
        path = QFileInfo(path).canonicalFilePath();
    QCOMPARE(chosen, expected);
}

// Covers the ordinary case: with mixed selection allowed, choosing only files still accepts and
// returns just those two files.
void TestVFileChooser::filesAloneAcceptAsUsual()
{
    QTemporaryDir dir;
    makeTree(dir);
    VFileDialog dialog;
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAllowMixedSelection(true);
    dialog.setDirectory(dir.path());
    dialog.show();

    selectEntries(&dialog, {QStringLiteral("notes.txt"), QStringLiteral("list.txt")});
    dialog.accept();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QStringList chosen = dialog.selectedFiles();
    QCOMPARE(chosen.size(), 2);
    for (const QString &path : chosen)
        QVERIFY(path.endsWith(QLatin1String(".txt")));
}

VEKTA_TEST_MAIN(TestVFileChooser)
#include "tst_vfilechooser.moc"
