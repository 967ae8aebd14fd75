/*
 * An icon engine that draws each glyph as antialiased lines on a 16 by 16 grid, scaled and centred
 * into the requested rectangle. The colour is taken from the application palette at every paint.
 * pixmap renders through paint onto a transparent pixmap, and clone copies the glyph so QIcon can
 * duplicate the engine.
 */
#include "vglyphiconengine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace Vekta {
namespace Widget {

VGlyphIconEngine::VGlyphIconEngine(Glyph glyph)
    : m_glyph(glyph)
{
}

QIcon VGlyphIconEngine::icon(Glyph glyph)
{
    return QIcon(new VGlyphIconEngine(glyph));
}

QIconEngine *VGlyphIconEngine::clone() const
{
    return new VGlyphIconEngine(m_glyph);
}

QString VGlyphIconEngine::key() const
{
    return QStringLiteral("VGlyphIconEngine");
}

QPixmap VGlyphIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
}

void VGlyphIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                             QIcon::State)
{
    const QPalette palette = QGuiApplication::palette();
    // Normal and Active modes use the active ButtonText colour, Disabled uses the disabled group,
    // and Selected uses the highlighted text colour. The icon state is ignored, so on and off look
    // the same.
    QColor color = palette.color(QPalette::Active, QPalette::ButtonText);
    if (mode == QIcon::Disabled)
        color = palette.color(QPalette::Disabled, QPalette::ButtonText);
    else if (mode == QIcon::Selected)
        color = palette.color(QPalette::Active, QPalette::HighlightedText);

    // Glyphs are drawn on a 16 x 16 grid, centred and scaled to the rect.
    const qreal side = qMin(rect.width(), rect.height());
    // save and restore leave the caller's painter transform, pen and brush unchanged.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // For example, a 24 x 16 rect gives side 16, an offset of 4 on x and 0 on y, and a scale of 1.
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    painter->scale(side / 16.0, side / 16.0);
    // The pen width is in grid units and scales with the glyph: at side 32 the 1.5 width becomes 3
    // px. Below side 20 it is raised to 1.6 units, which is 1.6 px at side 16.
    QPen pen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (side < 20)
        pen.setWidthF(1.6);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);

    switch (m_glyph) {
    case Plus:
        painter->drawLine(QPointF(8, 3), QPointF(8, 13));
        painter->drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case ArrowBack:
        painter->drawPolyline(QPolygonF({QPointF(10, 3), QPointF(5, 8), QPointF(10, 13)}));
        break;
    case Close:
        painter->drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        painter->drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        break;
    case Minimize:
        painter->drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
        break;
    case Maximize:
        painter->drawRoundedRect(QRectF(4, 4, 8, 8), 1.5, 1.5);
        break;
    case Restore:
        painter->drawRoundedRect(QRectF(4, 6, 6, 6), 1.2, 1.2);
        painter->drawPolyline(QPolygonF({QPointF(6, 4), QPointF(12, 4), QPointF(12, 10)}));
        break;
    case Menu:
        for (const qreal y : {4.5, 8.0, 11.5})
            painter->drawLine(QPointF(3.5, y), QPointF(12.5, y));
        break;
    case Folder: {
        QPainterPath path;
        path.moveTo(2.5, 12.5);
        path.lineTo(2.5, 3.5);
        path.lineTo(6.5, 3.5);
        path.lineTo(8, 5);
        path.lineTo(13.5, 5);
        path.lineTo(13.5, 12.5);
        path.closeSubpath();
        painter->drawPath(path);
        break;
    }
    }
    painter->restore();
}

} // namespace Widget
} // namespace Vekta
