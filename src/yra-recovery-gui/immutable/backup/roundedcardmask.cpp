/*
 * Builds a one-bit mask at the card's current size, paints the rounded rectangle opaque and
 * applies it; call again after a resize.
 */
#include "roundedcardmask.h"

#include <QBitmap>
#include <QPainter>
#include <QWidget>

void setRoundedCardMask(QWidget *card)
{
    QBitmap mask(card->size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(card->rect(), 16, 16, Qt::AbsoluteSize);
    painter.end();
    card->setMask(mask);
}
