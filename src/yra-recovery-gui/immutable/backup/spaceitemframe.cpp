/*
 * Rebuilds the chip's rounded mask from its current size on every paint, so a resize is picked up
 * before the frame paints itself.
 */
#include "spaceitemframe.h"

#include <QBitmap>
#include <QPainter>

SpaceItemFrame::SpaceItemFrame(QWidget *parent)
    : VFrame(parent)
{
}

void SpaceItemFrame::paintEvent(QPaintEvent *event)
{
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(QRect(0, 0, width(), height()), 3, 3, Qt::AbsoluteSize);
    painter.end();
    setMask(mask);
    VFrame::paintEvent(event);
}
