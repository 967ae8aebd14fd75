/*
 * Adjusts the table delegate: no tool-tip slack, and cells without text stay blank.
 */
#include "baseitemdelegatev20.h"

BaseItemDelegateV20::BaseItemDelegateV20(QObject *parent)
    : BaseItemDelegate(parent)
{
    m_toolTipSlack = 0;
    m_emptyCellsBlank = true;
}

QWidget *BaseItemDelegateV20::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // No editor, so cells stay read-only.
    return nullptr;
}
