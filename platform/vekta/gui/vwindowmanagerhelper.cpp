#include "vwindowmanagerhelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace Vekta {
namespace Gui {

VWindowManagerHelper::VWindowManagerHelper(QObject *parent)
    : QObject(parent)
{
}

VWindowManagerHelper *VWindowManagerHelper::instance()
{
    static QPointer<VWindowManagerHelper> helper;
    if (!helper)
        helper = new VWindowManagerHelper(QCoreApplication::instance());
    return helper;
}

void VWindowManagerHelper::setMotifFunctions(const QWindow *window, MotifFunctions functions,
                                             bool on)
{
    if (!window)
        return;
    VWindowManagerHelper *self = instance();
    auto *target = const_cast<QWindow *>(window);
    const bool known = self->m_disabled.contains(window);
    MotifFunctions &off = self->m_disabled[window];
    off = on ? (off & ~functions) : (off | functions);
    if (!known) {
        target->installEventFilter(self);
        connect(target, &QObject::destroyed, self, &VWindowManagerHelper::forget);
    }
}

VWindowManagerHelper::MotifFunctions VWindowManagerHelper::disabledMotifFunctions(
    const QWindow *window)
{
    return instance()->m_disabled.value(window);
}

void VWindowManagerHelper::forget(QObject *window)
{
    m_disabled.remove(window);
}

bool VWindowManagerHelper::eventFilter(QObject *watched, QEvent *event)
{
    // Close events from the platform are spontaneous; QWidget::close() and
    // QWindow::close() send plain ones, which pass.
    if (event->type() == QEvent::Close && event->spontaneous()
        && m_disabled.value(watched).testFlag(FUNC_CLOSE)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Gui
} // namespace Vekta
