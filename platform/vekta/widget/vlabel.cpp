/*
 * Extends QLabel with a toolkit colour type for its text and an elide mode. On each paint,
 * paintsTextItself decides whether QLabel paints as usual or this class draws the plain text
 * itself. When this class draws, it applies QLabel's margin and indent rules, elides only when the
 * text is too wide, and maps the colour type into the palette's foreground role.
 */
#include "vlabel.h"

#include "vpalettehelper.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace Vekta {
namespace Widget {

using Gui::VPalette;

VLabel::VLabel(QWidget *parent)
    : QLabel(parent)
{
}

VLabel::VLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void VLabel::setForegroundRole(VPalette::ColorType type)
{
    if (m_colorType == type)
        return;
    m_colorType = type;
    update();
}

VPalette::ColorType VLabel::foregroundColorType() const
{
    return m_colorType;
}

void VLabel::setElideMode(Qt::TextElideMode mode)
{
    if (m_elideMode == mode)
        return;
    m_elideMode = mode;
    update();
}

Qt::TextElideMode VLabel::elideMode() const
{
    return m_elideMode;
}

bool VLabel::paintsTextItself() const
{
    if (text().isEmpty())
        return false;
    // Rich text, and auto text that looks rich, is always left to QLabel, so the colour type and
    // elide mode have no effect on it. An empty text, as in a pixmap label, is left to QLabel too.
    if (textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return false;
    // A style sheet on the label turns off the colour type, but an elide mode still makes this
    // class paint.
    const bool coloured = m_colorType != VPalette::NoType && styleSheet().isEmpty();
    return coloured || m_elideMode != Qt::ElideNone;
}

void VLabel::paintEvent(QPaintEvent *event)
{
    if (!paintsTextItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);

    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indentation = indent();
    // As in QLabel, a negative indent on a framed label becomes half the width of 'x'.
    if (indentation < 0 && frameWidth() > 0)
        indentation = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indentation > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indentation);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indentation);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indentation);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indentation);
    }

    QString shown = text();
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    const bool elided = m_elideMode != Qt::ElideNone
        && fontMetrics().horizontalAdvance(shown) > area.width();
    if (elided) {
        // simplified turns line breaks into spaces so the elided text fits the single line it is
        // drawn on.
        shown = fontMetrics().elidedText(shown.simplified(), m_elideMode, area.width());
        flags |= Qt::TextSingleLine;
    } else if (wordWrap()) {
        flags |= Qt::TextWordWrap;
    }

    QPalette pal = palette();
    if (m_colorType != VPalette::NoType && styleSheet().isEmpty()) {
        const VPalette types = VPaletteHelper::instance()->palette(this);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QBrush &brush = types.brush(group, m_colorType);
            // Groups where the colour type has no brush keep the label's own palette colour.
            if (brush.style() != Qt::NoBrush)
                pal.setBrush(group, foregroundRole(), brush);
        }
    }
    style()->drawItemText(&painter, area, flags, pal, isEnabled(), shown, foregroundRole());
}

} // namespace Widget
} // namespace Vekta
