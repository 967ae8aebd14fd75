/*
 * Extends QFileDialog so that, with mixed selection allowed in ExistingFiles mode, accepting with
 * a folder among the selected entries closes the dialog with every selected path instead of
 * opening the folder. accept reads the selection straight from the view widgets of Qt's own
 * dialog, keeps it in m_mixedSelection and bypasses QFileDialog::accept. selectedFiles returns
 * that list when it is non-empty and the base result otherwise.
 */
#include "vfiledialog.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFileSystemModel>

namespace Vekta {
namespace Widget {

VFileDialog::VFileDialog(QWidget *parent, const QString &caption, const QString &directory,
                         const QString &filter)
    : QFileDialog(parent, caption, directory, filter)
{
}

void VFileDialog::setAllowMixedSelection(bool allow)
{
    m_allowMixed = allow;
    // Reading the views needs Qt's own widgets, so allowing mixed selection turns the platform
    // dialog off; disallowing it later does not turn it back on.
    if (allow)
        setOption(QFileDialog::DontUseNativeDialog, true);
}

bool VFileDialog::allowMixedSelection() const
{
    return m_allowMixed;
}

QStringList VFileDialog::selectedFiles() const
{
    return m_mixedSelection.isEmpty() ? QFileDialog::selectedFiles() : m_mixedSelection;
}

QStringList VFileDialog::selectedInView() const
{
    // Qt's own dialog shows its entries in a list view or a tree view,
    // whichever the view mode picks.
    for (const QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        const QString name = view->objectName();
        if ((name != QLatin1String("listView") && name != QLatin1String("treeView"))
            || !view->isVisible() || !view->selectionModel()) {
            continue;
        }
        QStringList paths;
        for (const QModelIndex &index : view->selectionModel()->selectedRows())
            paths.append(index.data(QFileSystemModel::FilePathRole).toString());
        return paths;
    }
    return {};
}

void VFileDialog::accept()
{
    // The list is cleared on each accept so a list from an earlier accept never outlives it.
    m_mixedSelection.clear();
    if (m_allowMixed && fileMode() == QFileDialog::ExistingFiles) {
        const QStringList paths = selectedInView();
        const bool hasFolder = std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) {
            return QFileInfo(path).isDir();
        });
        if (hasFolder) {
            m_mixedSelection = paths;
            Q_EMIT filesSelected(paths);
            // QDialog::accept closes the dialog directly, whereas QFileDialog::accept would enter
            // the selected folder.
            QDialog::accept();
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace Widget
} // namespace Vekta
