/*
 * Computes the top-left point that centres a window in an area, and moves a window there within
 * its screen's available geometry.
 */
#include "vmovetocenter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Vekta {
namespace Widget {

QPoint centeredPosition(const QWidget *w, const QRect &area)
{
    const QSize size = w->testAttribute(Qt::WA_Resized) || w->isVisible()
        ? w->frameGeometry().size()
        : w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    // For example, an area of 0,0 1920x1080 has centre 959,539, so an 800x600 window goes to
    // 559,239.
    return area.center() - QPoint(size.width() / 2, size.height() / 2);
}

void moveToCenter(QWidget *w)
{
    if (!w)
        return;
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen)
        w->move(centeredPosition(w, screen->availableGeometry()));
}

} // namespace Widget
} // namespace Vekta
