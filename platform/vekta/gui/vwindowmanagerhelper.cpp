/*
 * Records for each window which window-manager functions are switched off. The table lives in the
 * single helper instance, and an entry is removed when its window is destroyed.
 */
#include "vwindowmanagerhelper.h"

#include <QCoreApplication>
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
    const bool known = self->m_disabled.contains(window);
    MotifFunctions &off = self->m_disabled[window];
    // Example: with CLOSE and MOVE off, switching MOVE on leaves only CLOSE off.
    off = on ? (off & ~functions) : (off | functions);
    // Only a window's first entry connects destroyed, so forget() is connected once per window.
    if (!known)
        connect(window, &QObject::destroyed, self, &VWindowManagerHelper::forget);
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

} // namespace Gui
} // namespace Vekta
