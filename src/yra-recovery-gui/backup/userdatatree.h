#pragma once

#include "fileitem.h"

#include <QCoreApplication>
#include <QList>

class QStandardItem;
class QStandardItemModel;
class SelectFileTreeView;

/**
 * The file tree of the two user-data selection pages: one row per entry of
 * the data set (a checkable name with its icon, and its type), with the
 * entry's children as rows under it.
 */
class UserDataTree
{
    Q_DECLARE_TR_FUNCTIONS(UserDataTree)

public:
    UserDataTree() = delete;

    /// Refills @p model with @p items, every row checked, and fixes the
    /// column widths of @p view. With @p markLevels the top-level name items
    /// carry their level for the tree's delegate: 1, or 2 for an entry with
    /// children.
    static void fill(QStandardItemModel *model, SelectFileTreeView *view, const QList<FileItem> &items,
                     bool markLevels);

    /// The entry a row stands for, read back from its name and type items.
    static FileItem entryOf(const QStandardItem *nameItem, const QStandardItem *typeItem);

    /// The check box images of the light theme; other themes keep the
    /// tree's own.
    static void applyTheme(SelectFileTreeView *view);
};
