/*
 * Fills and reads the two-column image list of the V20 pages and keeps the user's choice in the
 * check state of each row's "Time" cell, not in the view's selection. It also sizes the list and
 * swaps the radio row's content. checkRow() and checkedRow() both rely on column 1 carrying the
 * choice, so load() must run before either one reads rows.
 */
#include "v20imagelist.h"

#include "basetabletreeview.h"
#include "common.h"
#include "radioitem.h"
#include "treeviewmodel.h"
#include "v20backupimageinfo.h"

#include <QHBoxLayout>
#include <QStandardItem>

namespace V20ImageList {

namespace {

const QString BackupRecordFile = QStringLiteral("/recovery/backup/savePath.json");

} // namespace

void load(TreeViewModel *model)
{
    model->clear();
    QList<V20BackupImageInfo> images;
    Common::getBackupImageFiles(images, BackupRecordFile, false);
    for (const V20BackupImageInfo &image : std::as_const(images))
        model->appendRow({new QStandardItem(image.path), new QStandardItem(image.date)});
    if (images.isEmpty()) {
        // Two blank rows keep the table from looking empty; their directory reads as an empty
        // string.
        for (int row = 0; row < 2; ++row)
            model->appendRow({new QStandardItem, new QStandardItem});
    }
    Q_EMIT model->itemsIsReady();
}

void checkRow(TreeViewModel *model, int row)
{
    for (int other = 0; other < model->rowCount(); ++other) {
        if (QStandardItem *time = model->item(other, 1))
            time->setCheckState(other == row ? Qt::Checked : Qt::Unchecked);
    }
}

int checkedRow(const TreeViewModel *model)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *time = model->item(row, 1);
        if (time && time->checkState() == Qt::Checked)
            return row;
    }
    return -1;
}

QString directory(const TreeViewModel *model, int row)
{
    if (row < 0)
        return QString();
    return model->index(row, 0).data().toString();
}

void fitColumns(BaseTableTreeView *view, const TreeViewModel *model, const QWidget *item)
{
    // Example: a radio row 726 pixels wide gives the first column 556 pixels.
    view->setColumnWidth(0, model->rowCount() > 0 ? item->width() - 170 : 556);
}

QWidget *makeHolder(QWidget *parent, QWidget *content, Qt::Alignment alignment)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(content, 0, alignment);
    return holder;
}

void setContent(RadioItem *item, QWidget *content, QWidget *page)
{
    QWidget *previous = item->contentWidget();
    item->setContentWidget(content);
    // Only a detached widget is adopted; one that still has a parent already has an owner and is
    // left where it is.
    if (previous && previous != content && !previous->parent()) {
        previous->setParent(page);
        previous->hide();
    }
}

} // namespace V20ImageList
