#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace WidgetTest {

/// The widget below @p root (or @p root itself) with @p accessibleName.
template <typename T = QWidget>
T *find(QWidget *root, const QString &accessibleName)
{
    if (root->accessibleName() == accessibleName)
        return qobject_cast<T *>(root);
    const QList<T *> found = root->findChildren<T *>();
    for (T *widget : found) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    return nullptr;
}

/// Whether @p a and @p b differ by less than @p tolerance in every channel.
inline bool closeTo(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance
        && qAbs(a.blue() - b.blue()) < tolerance;
}

/// The colour of @p widget, as it paints itself, at @p point.
inline QColor pixelAt(QWidget *widget, const QPoint &point)
{
    return widget->grab().toImage().pixelColor(point);
}

} // namespace WidgetTest
