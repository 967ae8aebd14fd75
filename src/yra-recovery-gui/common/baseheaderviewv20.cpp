/*
 * Turns the check-all box off through the inherited flag, leaving the rest of the header
 * unchanged.
 */
#include "baseheaderviewv20.h"

BaseHeaderViewV20::BaseHeaderViewV20(Qt::Orientation orientation, QWidget *parent)
    : BaseHeaderView(orientation, parent)
{
    m_checkAllBoxShown = false;
}
