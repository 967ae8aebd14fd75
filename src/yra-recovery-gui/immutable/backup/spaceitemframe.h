#pragma once

#include "vframe.h"

/**
 * A colour chip of a storage card's legend: a 12 x 12 square with corners
 * rounded at radius 3. Its colour comes from its owner (palette or style
 * sheet).
 */
class SpaceItemFrame : public Vekta::Widget::VFrame
{
    Q_OBJECT

public:
    explicit SpaceItemFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
