#pragma once

#include <QHash>
#include <QObject>

class QWindow;

namespace Vekta {
namespace Gui {

/**
 * Switches window-manager functions of a native window off and on.
 *
 * Only the close function has an effect: while FUNC_CLOSE is off for a
 * window, the toolkit's application object (VApplication) refuses close
 * requests that come from outside the program (the window manager's close
 * button, Alt+F4) for the widget of that window. The program's own close()
 * and quit() still work.
 */
class VWindowManagerHelper : public QObject
{
    Q_OBJECT

public:
    enum MotifFunction {
        FUNC_ALL = 0x01,
        FUNC_RESIZE = 0x02,
        FUNC_MOVE = 0x04,
        FUNC_MINIMIZE = 0x08,
        FUNC_MAXIMIZE = 0x10,
        FUNC_CLOSE = 0x20
    };
    Q_DECLARE_FLAGS(MotifFunctions, MotifFunction)
    Q_FLAG(MotifFunctions)

    static VWindowManagerHelper *instance();

    /// Switches @p functions of @p window on or off; a null window is ignored.
    static void setMotifFunctions(const QWindow *window, MotifFunctions functions, bool on);
    /// The functions currently switched off for @p window.
    static MotifFunctions disabledMotifFunctions(const QWindow *window);

private:
    explicit VWindowManagerHelper(QObject *parent);
    void forget(QObject *window);

    QHash<const QObject *, MotifFunctions> m_disabled;
};

} // namespace Gui
} // namespace Vekta

Q_DECLARE_OPERATORS_FOR_FLAGS(Vekta::Gui::VWindowManagerHelper::MotifFunctions)
