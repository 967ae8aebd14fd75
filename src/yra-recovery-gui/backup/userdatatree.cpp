/*
 * Fills a two-column tree model from FileItem entries, reads a FileItem back from a row's name and
 * type items, and gives a tree view light-theme check-box images. Every function is static and
 * works only on the model or view passed to it.
 */
#include "userdatatree.h"

#include "selectfileitemdelegate.h"
#include "selectfiletreeview.h"
#include "vguiapplicationhelper.h"

#include <QHeaderView>
#include <QIcon>
#include <QStandardItemModel>

using Vekta::Gui::VGuiApplicationHelper;

namespace {

// The name cell is checkable, starts checked and gets a folder or file icon. The type cell shows
// texts.directory or texts.file, chosen the same way by isDirectory().
QList<QStandardItem *> makeRow(const FileItem &entry, const UserDataTree::Texts &texts)
{
    auto *nameItem = new QStandardItem(entry.name);
    nameItem->setCheckable(true);
    nameItem->setCheckState(Qt::Checked);
    nameItem->setIcon(QIcon::fromTheme(entry.isDirectory() ? QStringLiteral(":/resources/icons/folder.svg")
                                                           : QStringLiteral(":/resources/icons/file.svg")));
    auto *typeItem = new QStandardItem(entry.isDirectory() ? texts.directory : texts.file);
    return {nameItem, typeItem};
}

} // namespace

void UserDataTree::fill(QStandardItemModel *model, SelectFileTreeView *view, const QList<FileItem> &items,
                        bool markLevels, const Texts &texts)
{
    // clear() also drops the header labels, which is why they are set again straight after.
    model->clear();
    model->setHorizontalHeaderLabels({texts.name, texts.type});
    for (const FileItem &entry : items) {
        // Built in full before it joins the model, which then reports no
        // change of its items.
        const QList<QStandardItem *> row = makeRow(entry, texts);
        // Only one level is added: each child gets its own row under the entry, but a child's own
        // children are not visited.
        for (const FileItem &child : entry.children)
            row.first()->appendRow(makeRow(child, texts));
        if (markLevels)
            row.first()->setData(entry.children.isEmpty() ? 1 : 2, SelectFileItemDelegate::LevelRole);
        model->appendRow(row);
    }
    // Column 0 is held at 650 px, and both sections are Fixed so the user cannot drag them wider.
    view->setColumnWidth(0, 650);
    view->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    view->header()->setSectionResizeMode(1, QHeaderView::Fixed);
}

FileItem UserDataTree::entryOf(const QStandardItem *nameItem, const QStandardItem *typeItem, const QString &directory)
{
    FileItem entry;
    entry.name = nameItem->text();
    // Only name and kind are filled. Kind is 0 when the type text equals directory and 1
    // otherwise, including when typeItem is null; children stay empty.
    entry.kind = typeItem && typeItem->text() == directory ? 0 : 1;
    return entry;
}

void UserDataTree::applyTheme(SelectFileTreeView *view)
{
    // Other themes return here and keep the view's current style sheet, so images set under the
    // light theme stay after a switch away from it.
    if (VGuiApplicationHelper::instance()->themeType() != VGuiApplicationHelper::LightType)
        return;
    view->setStyleSheet(QStringLiteral(
        "QTreeView::indicator:enabled:checked {image: url(:/resources/icons/Checked-Normal-Light.svg)}"
        "QTreeView::indicator:enabled:unchecked {image: url(:/resources/icons/UnChecked-Normal-Light.svg)}"
        "QTreeView::indicator:enabled:indeterminate {image: url(:/resources/icons/Mixed-Normal-Light.svg)}"));
}
