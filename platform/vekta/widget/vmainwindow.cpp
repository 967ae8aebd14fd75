#include "vmainwindow.h"

#include "vtitlebar.h"

#include <QPaintEvent>
#include <QPainter>

namespace Vekta {
namespace Widget {

VMainWindow::VMainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_titlebar(new VTitlebar(this))
{
    m_titlebar->setShadowEnabled(m_shadowEnabled);
    setMenuWidget(m_titlebar);
}

VTitlebar *VMainWindow::titlebar() const
{
    return m_titlebar;
}

void VMainWindow::setTitlebarShadowEnabled(bool enabled)
{
    m_shadowEnabled = enabled;
    if (m_titlebar)
        m_titlebar->setShadowEnabled(enabled);
}

bool VMainWindow::titlebarShadowEnabled() const
{
    return m_shadowEnabled;
}

void VMainWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
}

} // namespace Widget
} // namespace Vekta
