#pragma once

#include <QIconEngine>

namespace Vekta {
namespace Widget {

/**
 * Icons drawn as simple line glyphs in the current application palette's
 * text colour, at any size. The colour is read at every paint, so the
 * icons follow a theme switch without being renewed.
 */
class VGlyphIconEngine : public QIconEngine
{
public:
    enum Glyph { Plus, ArrowBack, Close, Minimize, Maximize, Restore, Menu, Folder };

    explicit VGlyphIconEngine(Glyph glyph);

    static QIcon icon(Glyph glyph);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    Glyph m_glyph;
};

} // namespace Widget
} // namespace Vekta
