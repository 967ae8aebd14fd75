/*
 * Answers modal dialogs during a test from a 10 ms timer. On each tick it looks at the active
 * modal widget. A visible VDialog has its text recorded in messages and is rejected. A visible
 * VFileDialog is driven by the first queued choice from choose: it moves to the choice's folder,
 * selects the named entries and accepts, or it rejects when the choice names no files. A choice
 * leaves the queue only when its dialog is accepted or rejected, so a choice whose folder or files
 * are not listed yet is retried on later ticks.
 */
#include "dialoghand.h"

#include "vdialog.h"
#include "vfiledialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>

DialogHand::DialogHand()
{
    // The timer fires only while an event loop runs, such as the one inside a dialog's exec, so
    // dialogs opened by the code under test are handled without the test returning to its own
    // loop.
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer.start(10);
}

void DialogHand::choose(const QString &dir, const QStringList &names)
{
    // Choices are used in the order they were queued, one per file dialog.
    m_choices.append({dir, names});
}

void DialogHand::tick()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *dialog = qobject_cast<Vekta::Widget::VDialog *>(modal)) {
        if (!dialog->isVisible())
            return;
        // Each entry reads as the dialog's accessible name, a colon and its message; rejecting
        // closes the dialog so the code under test can go on.
        messages.append(dialog->accessibleName() + QStringLiteral(": ") + dialog->message());
        dialog->reject();
        return;
    }
    auto *fileDialog = qobject_cast<Vekta::Widget::VFileDialog *>(modal);
    if (!fileDialog || !fileDialog->isVisible() || m_choices.isEmpty())
        return;
    const auto [dir, names] = m_choices.first();
    // An empty name list stands for cancelling the file dialog.
    if (names.isEmpty()) {
        m_choices.removeFirst();
        fileDialog->reject();
        return;
    }
    // Canonical paths keep a symlink or trailing slash from counting as a different folder. After
    // setDirectory the tick returns and selection waits for a later tick.
    if (QDir(fileDialog->directory().absolutePath()).canonicalPath() != QDir(dir).canonicalPath()) {
        fileDialog->setDirectory(dir);
        return;
    }
    QAbstractItemView *view = nullptr;
    // When both views are visible, the one found last is used.
    for (QAbstractItemView *candidate : fileDialog->findChildren<QAbstractItemView *>()) {
        const QString name = candidate->objectName();
        if ((name == QLatin1String("listView") || name == QLatin1String("treeView")) && candidate->isVisible())
            view = candidate;
    }
    if (!view)
        return;
    // The dialog lists the folder a moment after it was set.
    QList<QModelIndex> found;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (names.contains(index.data(QFileSystemModel::FileNameRole).toString()))
            found.append(index);
    }
    // Fewer matches than names means the folder listing is still filling in, so the choice stays
    // queued for the next tick.
    if (found.size() < names.size())
        return;
    view->selectionModel()->clearSelection();
    for (const QModelIndex &index : found)
        view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_choices.removeFirst();
    fileDialog->accept();
}
