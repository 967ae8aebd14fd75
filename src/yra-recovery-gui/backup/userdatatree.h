#pragma once

#include "fileitem.h"

#include <QList>
#include <QString>

class QStandardItem;
class QStandardItemModel;
class SelectFileTreeView;

/**
 * The file tree of the two user-data selection pages: one row per entry of
 * the data set (a checkable name with its icon, and its type), with the
 * entry's children as rows under it. Its words are the page's, translated
 * in the page's own context.
 */
class UserDataTree
{
public:
    struct Texts
    {
        /// The header labels.
        QString name;
        QString type;
        /// The type of an entry.
        QString directory;
        QString file;
    };

    UserDataTree() = delete;

    /// Refills @p model with @p items, every row checked, and fixes the
    /// column widths of @p view. With @p markLevels the top-level name items
    /// carry their level for the tree's delegate: 1, or 2 for an entry with
    /// children.
    static void fill(QStandardItemModel *model, SelectFileTreeView *view, const QList<FileItem> &items,
                     bool markLevels, const Texts &texts);

    /// The entry a row stands for, read back from its name and type items:
    /// a directory when the type reads @p directory.
    static FileItem entryOf(const QStandardItem *nameItem, const QStandardItem *typeItem, const QString &directory);

    /// The check box images of the light theme; other themes keep the
    /// tree's own.
    static void applyTheme(SelectFileTreeView *view);
};
