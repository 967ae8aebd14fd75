#pragma once

#include <QFrame>
#include <QPointer>
#include <QStyle>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;

namespace Vekta {
namespace Widget {

class VIconButton;

/**
 * The title bar of the toolkit's windows: the window icon and program
 * widgets at the left, the title (or program widgets) in the middle, and
 * the menu, minimise, maximise and close buttons at the right. Dragging the
 * bar moves its window; the buttons act on whatever window the bar sits in,
 * also after the program moved the bar into a layout of its own.
 *
 * The menu button shows the program's menu with two entries of the bar's
 * own at its end: "About", which shows the application's product icon,
 * name, version and description, and "Exit", which closes the window.
 */
class VTitlebar : public QFrame
{
    Q_OBJECT

public:
    explicit VTitlebar(QWidget *parent = nullptr);

    /// The program's menu; null until setMenu().
    QMenu *menu() const;
    void setMenu(QMenu *menu);
    /// The menu as the menu button shows it, with the bar's own entries at the end.
    QMenu *preparedMenu();
    void setMenuVisible(bool visible);
    void setMenuDisabled(bool disabled);
    void setQuitMenuDisabled(bool disabled);
    QAction *quitAction() const;

    /// Disables the buttons whose hints are in @p flags (close, minimise,
    /// maximise) and enables the others.
    void setDisableFlags(Qt::WindowFlags flags);
    Qt::WindowFlags disableFlags() const;

    void setBackgroundTransparent(bool transparent);
    void setSeparatorVisible(bool visible);
    void setShadowEnabled(bool enabled);

    /// Places @p widget in the bar and takes ownership: with Qt::AlignLeft
    /// after the icon, with Qt::AlignCenter in the middle in place of the
    /// title, otherwise before the buttons at the right.
    void addWidget(QWidget *widget, Qt::Alignment alignment = {});
    void setIcon(const QIcon &icon);
    void setTitle(const QString &title);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    VIconButton *makeButton(QStyle::StandardPixmap icon, const QString &name);
    void watchWindow();
    void updateButtons();
    void placeCenter();
    void showMenu();
    void showAbout();
    void toggleMaximized();
    bool windowResizable() const;

    QHBoxLayout *m_layout;
    QHBoxLayout *m_leftLayout;
    QHBoxLayout *m_rightLayout;
    QWidget *m_centerArea;
    QHBoxLayout *m_centerLayout;
    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    VIconButton *m_menuButton;
    VIconButton *m_minButton;
    VIconButton *m_maxButton;
    VIconButton *m_closeButton;
    QPointer<QMenu> m_menu;
    QMenu *m_ownMenu;
    QAction *m_separator;
    QAction *m_aboutAction;
    QAction *m_quitAction;
    QPointer<QWidget> m_window;
    Qt::WindowFlags m_disableFlags;
    bool m_transparent = false;
    bool m_separatorVisible = false;
    bool m_shadowEnabled = false;
    bool m_titleSet = false;
};

} // namespace Widget
} // namespace Vekta
