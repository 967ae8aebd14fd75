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
 *
 * A window of fixed size is mapped before its contents are laid out: on its
 * first show, its menu widget and central widget are shown right after the
 * window itself, still before it is first painted. Its size does not depend
 * on theirs, and the window manager places and frames it while the contents
 * measure their texts (the first text also loads the fonts).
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

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void mapBeforeContents();

    QPointer<VTitlebar> m_titlebar;
    bool m_shadowEnabled = true;
};

} // namespace Widget
} // namespace Vekta
