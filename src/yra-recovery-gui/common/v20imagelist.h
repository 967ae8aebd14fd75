#pragma once

#include <QString>
#include <Qt>

class BaseTableTreeView;
class QWidget;
class RadioItem;
class TreeViewModel;

/**
 * The list of recorded V20 images that the V20 backup and restore pages
 * offer under a radio row: an earlier backup to back up over, or a restore
 * point. Each row holds the image's directory under "Backup File" and its
 * date under "Time"; a click checks the row's "Time" cell.
 */
namespace V20ImageList {

/// Refills @p model from "/recovery/backup/savePath.json": a row per image,
/// or two empty rows when none is recorded; then emits itemsIsReady().
void load(TreeViewModel *model);

/// Checks the "Time" cell of @p row and unchecks that of every other row.
void checkRow(TreeViewModel *model, int row);

/// The row whose "Time" cell is checked: the image the user chose, wherever
/// the arrow keys moved the table's current row since. -1 for none.
int checkedRow(const TreeViewModel *model);

/// The directory in the "Backup File" cell of @p row, whichever cell was
/// clicked: the "Time" cell holds a date. Empty for no row.
QString directory(const TreeViewModel *model, int row);

/// The "Backup File" column fills the width of the radio row @p item but
/// the 170 pixels the "Time" column takes; 556 without rows.
void fitColumns(BaseTableTreeView *view, const TreeViewModel *model, const QWidget *item);

/// A widget of @p parent that holds @p content with margins of 3 pixels.
QWidget *makeHolder(QWidget *parent, QWidget *content, Qt::Alignment alignment = {});

/// Puts @p content under the radio of @p item. The row hands its previous
/// content back without a parent; @p page keeps it, hidden, for the next
/// switch.
void setContent(RadioItem *item, QWidget *content, QWidget *page);

} // namespace V20ImageList
