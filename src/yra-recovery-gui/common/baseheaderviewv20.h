#pragma once

#include "baseheaderview.h"

/**
 * The header of the table family without check box: the program's table
 * header with plain titles in every section, whatever the model's name, and
 * no check-all box to press.
 */
class BaseHeaderViewV20 : public BaseHeaderView
{
    Q_OBJECT

public:
    BaseHeaderViewV20(Qt::Orientation orientation, QWidget *parent);
};
