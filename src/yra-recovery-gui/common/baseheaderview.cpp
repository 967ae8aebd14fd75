/*
 * Draws and drives the table header. paintEvent() first lays a faint panel with rounded top
 * corners and a hover tint over the viewport. The base class then calls paintSection() for each
 * section to draw the separators, the coloured title and the sort arrow, and a focus frame goes on
 * top when the header has focus. viewportEvent() tracks the hovered and left-pressed sections that
 * both the panel and the title colours read. mousePressEvent() flips the check-all state, whose
 * pictures are loaded once and shared by every header.
 */
#include "baseheaderview.h"

#include "tablepaint.h"
#include "utils.h"
#include "vpalettehelper.h"
#include "vstyle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionHeader>

#include <cmath>

using Vekta::Gui::VPalette;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VStyle;

namespace {

const QString CheckAllModelName = QStringLiteral("ID_UserDataBackupSelectWidget");
// Press area of the check-all box in header coordinates, x 20 to 40 and y 10 to 30; it does not
// follow scrolling or section widths.
const QRectF CheckBoxArea(20, 10, 20, 20);
// With the default spacing of 1, sizeHint() gives a height of 37.
const int HeaderHeight = 36;
const int SortIndicatorWidth = 11;
const int SortIndicatorHeight = 10;

// The check-box pictures, made on first use and shared by all headers until
// the application ends.
struct CheckBoxPixmaps {
    QPixmap unchecked, checked, mixed;
};

CheckBoxPixmaps *checkBoxPixmaps()
{
    // Made on the first call and deleted by the post routine when the application object goes,
    // after which a later call would make it again.
    static CheckBoxPixmaps *pixmaps = nullptr;
    if (!pixmaps) {
        const QSize size(20, 20);
        pixmaps = new CheckBoxPixmaps{
            Utils::hidpiPixmap(QStringLiteral(":/resources/icons/UnChecked-Normal-Light.svg"), size),
            Utils::hidpiPixmap(QStringLiteral(":/resources/icons/Checked-Normal-Light.svg"), size),
            Utils::hidpiPixmap(QStringLiteral(":/resources/icons/Mixed-Normal-Light.svg"), size)};
        // Pixmaps must go before the application object does.
        qAddPostRoutine([] {
            delete pixmaps;
            pixmaps = nullptr;
        });
    }
    return pixmaps;
}

// Any state other than Checked or PartiallyChecked, Unchecked included, gets the unchecked
// picture.
const QPixmap &checkBoxPixmap(int state)
{
    const CheckBoxPixmaps *pixmaps = checkBoxPixmaps();
    switch (state) {
    case Qt::Checked:
        return pixmaps->checked;
    case Qt::PartiallyChecked:
        return pixmaps->mixed;
    default:
        return pixmaps->unchecked;
    }
}

// Fills @p rect with the window colour, then the frame border over it.
void fillSeparator(QPainter *painter, const QRect &rect, const VPalette &pal, QPalette::ColorGroup cg)
{
    // A translucent border colour blends over the window colour rather than over whatever lies
    // beneath.
    painter->fillRect(rect, pal.color(cg, QPalette::Window));
    painter->fillRect(rect, pal.color(cg, VPalette::FrameBorder));
}

} // namespace

BaseHeaderView::BaseHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // Filtering its own events lets eventFilter() see key presses before the header's own key
    // handling does.
    installEventFilter(this);
    // The viewport is not filled, so paintBackground()'s faint panel is drawn over what lies
    // behind the header.
    viewport()->setAutoFillBackground(false);
    // The hover tint follows the pointer over the viewport.
    viewport()->setAttribute(Qt::WA_Hover);
}

void BaseHeaderView::setCheckState(int state)
{
    // An unchanged state costs no repaint.
    if (m_checkState == state)
        return;
    m_checkState = state;
    viewport()->update();
}

int BaseHeaderView::checkState() const
{
    return m_checkState;
}

QSize BaseHeaderView::sizeHint() const
{
    return QSize(width(), m_spacing + HeaderHeight);
}

bool BaseHeaderView::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Up, Down and Space are consumed here and never reach the header; every other key goes
        // on.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space)
            return true;
    }
    return QHeaderView::eventFilter(object, event);
}

void BaseHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (m_checkAllBoxShown && event->button() == Qt::LeftButton && CheckBoxArea.contains(QPointF(event->position().toPoint()))) {
        // Unchecked and mixed both go to checked, and checked goes to unchecked. The state is
        // stored before the emit, so a slot that reads checkState() sees the new value; the
        // repaint comes from the update viewportEvent() makes for the same press.
        m_checkState = m_checkState == Qt::Unchecked || m_checkState == Qt::PartiallyChecked
            ? Qt::Checked
            : Qt::Unchecked;
        Q_EMIT checkAllChanged(Qt::CheckState(m_checkState));
    }
    // The press still reaches the base header, so a press on the box also counts as a press on the
    // section.
    QHeaderView::mousePressEvent(event);
}

int BaseHeaderView::sectionAt(const QPointF &position) const
{
    // Outside every section logicalIndexAt() gives -1, which setHoverSection() takes as no hover.
    return logicalIndexAt(qRound(orientation() == Qt::Horizontal ? position.x() : position.y()));
}

void BaseHeaderView::setHoverSection(int section)
{
    if (section == m_hoverSection)
        return;
    const int old = m_hoverSection;
    m_hoverSection = section;
    // Only the old and the new section are repainted; -1 stands for none and is skipped.
    if (old != -1)
        updateSection(old);
    if (section != -1)
        updateSection(section);
}

bool BaseHeaderView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHoverSection(sectionAt(static_cast<QHoverEvent *>(event)->position()));
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        setHoverSection(-1);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left press or double-click holds a section; a release or any other button clears
        // it. The whole viewport is repainted because the background panel depends on the pressed
        // state.
        const bool held = event->type() != QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton;
        m_pressedSection = held ? sectionAt(mouse->position()) : -1;
        viewport()->update();
        break;
    }
    default:
        break;
    }
    return QHeaderView::viewportEvent(event);
}

void BaseHeaderView::paintEvent(QPaintEvent *event)
{
    // Order matters: the panel first, the sections over it, and the focus frame last so that
    // nothing covers it.
    paintBackground();
    QHeaderView::paintEvent(event);
    if (hasFocus())
        paintFocusFrame();
}

void BaseHeaderView::paintBackground()
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    // The 0.03 opacity applies to every fill below, including the hover tint.
    painter.setOpacity(0.03);

    const VPalette pal = VPaletteHelper::instance()->palette(this);
    const QColor background = pal.color(QPalette::Active, QPalette::BrightText);
    QStyleOptionHeader option;
    initStyleOption(&option);

    QBrush hoverBrush(Qt::transparent);
    if (option.state.testFlag(QStyle::State_Enabled) && m_hoverSection != -1) {
        if (m_pressedSection == -1) {
            hoverBrush = VStyle::adjustColor(background, 0, 0, -10, 0, 0, 0, 0);
        } else {
            QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
            highlight.setAlphaF(0.1f);
            hoverBrush = VStyle::blendColor(VStyle::adjustColor(background, 0, 0, -20, 0, 0, 20, 0), highlight);
        }
    }

    // The hover rectangle is cut to this shape, so the tint on the first and last sections keeps
    // the rounded top corners.
    const QPainterPath shape = TablePaint::halfRoundedRect(QRectF(viewport()->rect()),
                                                           TablePaint::frameRadius(this, &option), Qt::TopEdge);
    painter.fillPath(shape, background);
    if (m_hoverSection != -1) {
        // Sections after the first leave out their left pixel, where paintSection() draws the
        // 1-pixel separator.
        const int inset = m_hoverSection > 0 ? 1 : 0;
        QPainterPath hover;
        // Subtracting offset() turns the section's position into viewport coordinates under
        // horizontal scrolling.
        hover.addRect(QRectF(sectionPosition(m_hoverSection) - offset() + inset, 0,
                             sectionSize(m_hoverSection) - inset, height()));
        painter.fillPath(shape.intersected(hover), hoverBrush);
    }
}

void BaseHeaderView::paintFocusFrame()
{
    QStyleOptionHeader header;
    initStyleOption(&header);
    QStyleOptionFocusRect option;
    // Copies the shared QStyleOption fields, such as state and palette, from the header option
    // into the focus option.
    option.QStyleOption::operator=(header);
    const QRect frame(-offset(), 0, length() - sectionPosition(0), viewport()->height());
    // Mirrored for right-to-left layouts.
    option.rect = QStyle::visualRect(layoutDirection(), viewport()->rect(), frame);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
}

QColor BaseHeaderView::sectionTextColor(int logicalIndex) const
{
    const QPalette::ColorGroup cg = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor text = VPaletteHelper::instance()->palette(this).color(cg, QPalette::Text);
    // A disabled header ignores hover and press. Otherwise a pressed section wins over a hovered
    // one.
    if (!isEnabled())
        return text;
    if (logicalIndex == m_pressedSection)
        return palette().color(QPalette::Highlight);
    if (logicalIndex == m_hoverSection)
        return TablePaint::hoverTextColor(text);
    return text;
}

void BaseHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(1);

    QStyleOptionHeader option;
    initStyleOption(&option);
    const int margin = TablePaint::contentsMargin(this, &option);
    const VPalette pal = VPaletteHelper::instance()->palette(this);
    const QPalette::ColorGroup cg = isEnabled() ? QPalette::Active : QPalette::Disabled;

    // A bottom line m_spacing high runs under each section. Every section but the leftmost shown
    // also gets a left line inset 4 at top and bottom; on a 37-high rect that line starts at top +
    // 4 and is 29 long.
    fillSeparator(painter, QRect(rect.left(), rect.height() - m_spacing, rect.width(), m_spacing), pal, cg);
    if (visualIndex(logicalIndex) > 0)
        fillSeparator(painter, QRect(rect.left(), rect.top() + 4, m_spacing, rect.height() - 8), pal, cg);

    const bool sortSection = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    // A sorted section keeps room for the arrow: with a width of 100 and a margin of 10, the text
    // gets 100 - 30 - 11 = 59; any other section gets width minus one margin.
    const int textWidth = sortSection ? rect.width() - 3 * margin - SortIndicatorWidth : rect.width() - margin;
    const QRect textRect(rect.left() + margin, rect.top(), textWidth, rect.height() - m_spacing);

    painter->setPen(sectionTextColor(logicalIndex));
    paintSectionTitle(painter, textRect, logicalIndex);

    if (sortSection) {
        // The arrow sits one margin right of the text and is centred with rounding up: a text
        // height of 36 puts it at top + 13.
        option.rect = QRect(textRect.right() + 1 + margin,
                            textRect.top() + int(std::ceil((textRect.height() - SortIndicatorHeight) / 2.0)),
                            SortIndicatorWidth, SortIndicatorHeight);
        const QStyle::PrimitiveElement arrow = sortIndicatorOrder() == Qt::DescendingOrder
            ? QStyle::PE_IndicatorArrowDown
            : QStyle::PE_IndicatorArrowUp;
        TablePaint::toolkitStyle(this)->drawPrimitive(arrow, &option, painter, this);
    }
    painter->restore();
}

void BaseHeaderView::paintSectionTitle(QPainter *painter, const QRect &textRect, int logicalIndex) const
{
    // Without a model the title is empty and the alignment is 0.
    const QString title = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                  : QString();
    const int alignment = model()
        ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt()
        : 0;

    // Only the named model gets this layout. Section 0 draws the box 10 pixels in from the text
    // edge, with the title after it at a baseline of top + 25.
    if (m_checkAllBoxShown && model() && model()->objectName() == CheckAllModelName) {
        if (logicalIndex == 0) {
            painter->drawPixmap(QRect(textRect.left() + 10, textRect.top() + 10, 20, 20),
                                checkBoxPixmap(m_checkState));
            painter->drawText(QPointF(textRect.left() + 35, textRect.top() + 25), title);
            return;
        }
        if (logicalIndex == 1) {
            QRect moved = textRect;
            // Moving only the top-left corner shifts the title's start 5 left and 5 down, while
            // its bottom-right stays where it was.
            moved.setTopLeft(textRect.topLeft() + QPoint(-5, 5));
            painter->drawText(moved, alignment, title);
            return;
        }
    }
    painter->drawText(textRect, alignment, title);
}
