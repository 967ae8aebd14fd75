/*
 * Reaches each card as the index widget of its row's column 0 at the top level, to set and find
 * the check mark.
 */
#include "cardlist.h"

#include "itemframe.h"

#include <QAbstractItemView>

namespace CardList {

namespace {

ItemFrame *cardOf(const QAbstractItemView *view, int row)
{
    return qobject_cast<ItemFrame *>(view->indexWidget(view->model()->index(row, 0)));
}

} // namespace

void checkOnly(const QAbstractItemView *view, const QObject *card)
{
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (ItemFrame *frame = cardOf(view, row))
            frame->setChecked(frame == card);
    }
}

int checkedRow(const QAbstractItemView *view)
{
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const ItemFrame *frame = cardOf(view, row);
        if (frame && frame->isChecked())
            return row;
    }
    // Also when no row holds a checked card.
    return -1;
}

} // namespace CardList
