/*
 * Builds a frameless main window around a VTitlebar set as its menu widget. setVisible sends the
 * first show of a fixed-size window through mapBeforeContents, which shows the window with its
 * visible parts hidden and then shows them.
 */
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
    // A QPointer, so this is null once the title bar is destroyed; the flag is kept either way.
    if (m_titlebar)
        m_titlebar->setShadowEnabled(enabled);
}

bool VMainWindow::titlebarShadowEnabled() const
{
    return m_shadowEnabled;
}

void VMainWindow::setVisible(bool visible)
{
    const bool firstShow = visible && !testAttribute(Qt::WA_WState_Created);
    if (firstShow && minimumSize() == maximumSize())
        mapBeforeContents();
    else
        QMainWindow::setVisible(visible);
}

void VMainWindow::mapBeforeContents()
{
    QList<QWidget *> contents;
    for (QWidget *part : {menuWidget(), centralWidget()}) {
        // Only parts visible to the window are cycled, so a part the program hid stays hidden.
        if (part && part->isVisibleTo(this))
            contents.append(part);
    }
    for (QWidget *part : contents)
        part->hide();
    QMainWindow::setVisible(true);
    for (QWidget *part : contents)
        part->show();
}

void VMainWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
}

} // namespace Widget
} // namespace Vekta
