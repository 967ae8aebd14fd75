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
 *
 * The window paints its own background in the palette's window colour, so
 * that a program may mark it Qt::WA_OpaquePaintEvent and lay translucent
 * frames over it.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<VTitlebar> m_titlebar;
    bool m_shadowEnabled = true;
};

} // namespace Widget
} // namespace Vekta
