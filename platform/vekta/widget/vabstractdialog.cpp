/*
 * Paints its own filled panel and one-pixel border in place of window decorations, starts a system
 * window move on a left press, and centres itself on its parent's window or a screen. moveToCenter
 * records the point it moved to and marks centring as pending. The next showEvent centres again
 * only if the dialog still sits at that point, so a size change is picked up while a move made in
 * between is kept.
 */
#include "vabstractdialog.h"

#include "vmovetocenter.h"
#include "vstyle.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace Vekta {
namespace Widget {

VAbstractDialog::VAbstractDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

QPoint VAbstractDialog::centeredPosition() const
{
    if (const QWidget *parent = parentWidget())
        return Widget::centeredPosition(this, parent->window()->frameGeometry());
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return Widget::centeredPosition(this, screen ? screen->availableGeometry() : QRect());
}

void VAbstractDialog::moveToCenter()
{
    m_centeredAt = centeredPosition();
    move(m_centeredAt);
    m_centerPending = true;
}

void VAbstractDialog::showEvent(QShowEvent *event)
{
    if (m_centerPending && pos() == m_centeredAt) {
        m_centeredAt = centeredPosition();
        move(m_centeredAt);
    }
    m_centerPending = false;
    QDialog::showEvent(event);
}

void VAbstractDialog::paintEvent(QPaintEvent *)
{
    // The dialog's own panel: no window manager decorates it.
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Window));
    painter.setPen(QPen(VStyle::frameBorderColor(palette()), 1));
    // The half-pixel inset puts the one-pixel pen on the outermost pixels, inside the widget's
    // rect.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void VAbstractDialog::mousePressEvent(QMouseEvent *event)
{
    // Without a native window there is nothing to move, so the press goes to QDialog.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace Widget
} // namespace Vekta
