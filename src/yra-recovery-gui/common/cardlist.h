#pragma once

class QAbstractItemView;
class QObject;

/**
 * The start pages' cards: each an ItemFrame that is the index widget of a
 * row of a list view. One card at a time carries the check mark, and the
 * check mark is the user's choice: the list's current index moves with the
 * arrow keys and may stand on another card.
 */
namespace CardList {

/// Gives the check mark to @p card, one of @p view's cards, and takes it
/// from the others.
void checkOnly(const QAbstractItemView *view, const QObject *card);

/// The row of the card with the check mark; -1 before any was checked.
int checkedRow(const QAbstractItemView *view);

} // namespace CardList
