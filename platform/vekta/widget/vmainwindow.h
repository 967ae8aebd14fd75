#pragma once

#include <QMainWindow>
#include <QPointer>

namespace Vekta {
namespace Widget {

class VTitlebar;

/**
 * A frameless top-level main window whose only title bar is the toolkit's
 * VTitlebar, installed as the window's menu widget. The program may move
 * the title bar into a layout of its own: titlebar() keeps returning it and
 * the window never takes it back. Closing the window only hides it.
 */
class VMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit VMainWindow(QWidget *parent = nullptr);

    VTitlebar *titlebar() const;

    /// A faint line under the title bar; on by default.
    void setTitlebarShadowEnabled(bool enabled);
    bool titlebarShadowEnabled() const;

private:
    QPointer<VTitlebar> m_titlebar;
    bool m_shadowEnabled = true;
};

} // namespace Widget
} // namespace Vekta
