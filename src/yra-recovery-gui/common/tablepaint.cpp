#include "tablepaint.h"

#include "vguiapplicationhelper.h"
#include "vstyle.h"

#include <QApplication>
#include <QWidget>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VStyle;

namespace TablePaint {

namespace {

int metric(const QWidget *widget, int metric, const QStyleOption *option)
{
    const QStyle *style = widget ? widget->style() : QApplication::style();
    return style->proxy()->pixelMetric(QStyle::PixelMetric(metric), option, widget);
}

} // namespace

int frameRadius(const QWidget *widget, const QStyleOption *option)
{
    return metric(widget, VStyle::PM_FrameRadius, option);
}

int contentsMargin(const QWidget *widget, const QStyleOption *option)
{
    return metric(widget, VStyle::PM_ContentsMargins, option);
}

const QStyle *toolkitStyle(const QWidget *widget)
{
    if (auto *style = qobject_cast<const VStyle *>(QApplication::style()))
        return style;
    return widget->style();
}

QColor hoverTextColor(const QColor &color)
{
    const bool dark = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType;
    return VStyle::adjustColor(color, 0, 0, dark ? 20 : -50, 0, 0, 0, 0);
}

QPainterPath halfRoundedRect(const QRectF &rect, qreal radius, Qt::Edge edge)
{
    // A rounded rectangle twice as high, of which the half beyond the
    // square edge is cut away.
    const qreal h = rect.height();
    const QRectF doubled = edge == Qt::TopEdge ? rect.adjusted(0, 0, 0, h) : rect.adjusted(0, -h, 0, 0);
    const QRectF cut = edge == Qt::TopEdge ? rect.translated(0, h) : rect.translated(0, -h);
    QPainterPath rounded;
    rounded.addRoundedRect(doubled, radius, radius);
    QPainterPath square;
    square.addRect(cut);
    return rounded.subtracted(square);
}

} // namespace TablePaint
