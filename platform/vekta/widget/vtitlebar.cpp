/*
 * Builds and drives a window title bar. An outer row holds the icon, the left layout, a stretch,
 * the right layout and the four buttons. The middle area sits in no layout: placeCenter()
 * positions it over the bar by hand after each resize or title change. The bar follows whatever
 * window it sits in. On ParentChange or Show it moves an event filter to that window, and
 * updateButtons() refreshes the maximise button and the title from it. The menu button rebuilds
 * its menu's tail on every popup through preparedMenu().
 */
#include "vtitlebar.h"

#include "vaccessiblefactory.h"
#include "vapplication.h"
#include "vdialog.h"
#include "viconbutton.h"
#include "vstyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace Vekta {
namespace Widget {

namespace {
// Bar height and button square side, in pixels.
constexpr int BarHeight = 50;
constexpr int ButtonSize = 36;
} // namespace

VTitlebar::VTitlebar(QWidget *parent)
    : QFrame(parent)
    , m_layout(new QHBoxLayout(this))
    , m_leftLayout(new QHBoxLayout)
    , m_rightLayout(new QHBoxLayout)
    , m_centerArea(new QWidget(this))
    , m_centerLayout(new QHBoxLayout(m_centerArea))
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(m_centerArea))
    , m_menuButton(makeButton(QStyle::SP_TitleBarMenuButton, tr("Menu")))
    , m_minButton(makeButton(QStyle::SP_TitleBarMinButton, tr("Minimize")))
    , m_maxButton(makeButton(QStyle::SP_TitleBarMaxButton, tr("Maximize")))
    , m_closeButton(makeButton(QStyle::SP_TitleBarCloseButton, tr("Close")))
    , m_ownMenu(new QMenu(this))
    , m_separator(new QAction(this))
    , m_aboutAction(new QAction(tr("About"), this))
    , m_quitAction(new QAction(tr("Exit"), this))
{
    VAccessibleFactory::install();
    setFixedHeight(BarHeight);
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Window);

    // 32x32 is also the size setIcon() asks the icon for; the label stays hidden until a non-null
    // icon arrives.
    m_iconLabel->setFixedSize(32, 32);
    m_iconLabel->hide();
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // Plain text, so a window title is never read as rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_centerLayout->setContentsMargins(0, 0, 0, 0);
    m_centerLayout->setSpacing(6);
    m_centerLayout->addWidget(m_titleLabel);
    m_centerArea->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    // 10 px of room at the left edge and 4 px at the right; the layout itself adds no margins.
    setContentsMargins(10, 0, 4, 0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    m_layout->addLayout(m_leftLayout);
    // The stretch pushes the right layout and the buttons to the right edge; the right layout is
    // added before the buttons, so program widgets sit to their left.
    m_layout->addStretch(1);
    m_layout->addLayout(m_rightLayout);
    for (VIconButton *button : {m_menuButton, m_minButton, m_maxButton, m_closeButton})
        m_layout->addWidget(button, 0, Qt::AlignVCenter);
    m_leftLayout->setSpacing(6);
    m_rightLayout->setSpacing(6);

    m_separator->setSeparator(true);
    connect(m_aboutAction, &QAction::triggered, this, &VTitlebar::showAbout);
    connect(m_quitAction, &QAction::triggered, this, [this] {
        if (window())
            window()->close();
    });
    connect(m_menuButton, &QPushButton::clicked, this, &VTitlebar::showMenu);
    connect(m_minButton, &QPushButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maxButton, &QPushButton::clicked, this, &VTitlebar::toggleMaximized);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { window()->close(); });
}

VIconButton *VTitlebar::makeButton(QStyle::StandardPixmap icon, const QString &name)
{
    // Flat and without focus, so clicking one never takes focus from the window content; the same
    // translated text serves as accessible name and tooltip.
    auto *button = new VIconButton(icon, this);
    button->setFlat(true);
    button->setFixedSize(ButtonSize, ButtonSize);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

QMenu *VTitlebar::menu() const
{
    return m_menu;
}

void VTitlebar::setMenu(QMenu *menu)
{
    // Kept in a QPointer, so a menu the program deletes reads as null and the bar falls back to
    // its own menu.
    m_menu = menu;
}

QAction *VTitlebar::quitAction() const
{
    return m_quitAction;
}

QMenu *VTitlebar::preparedMenu()
{
    // The program's menu if one is set and still alive, else the bar's own.
    QMenu *shown = m_menu ? m_menu.data() : m_ownMenu;
    // The bar's entries go last, after whatever the program added since.
    for (QAction *own : {m_separator, m_aboutAction, m_quitAction}) {
        // Each entry is removed and added again, so repeated popups never duplicate it and it
        // moves behind anything the program added. The separator is added only if the menu holds
        // other actions at that moment. For example, a program menu with actions A and B shows A,
        // B, separator, About, Exit.
        shown->removeAction(own);
        if (own != m_separator || !shown->actions().isEmpty())
            shown->addAction(own);
    }
    return shown;
}

void VTitlebar::showMenu()
{
    QMenu *shown = preparedMenu();
    // Pops up below the button's bottom-left corner, converted to screen coordinates.
    shown->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

void VTitlebar::showAbout()
{
    // The cast fails when the application is not a VApplication; the dialog then uses the window
    // icon and an empty description.
    const auto *app = qobject_cast<VApplication *>(QCoreApplication::instance());
    VDialog about(window());
    about.setAccessibleName(QStringLiteral("VTitlebar_AboutDialog"));
    about.setIcon(app ? app->productIcon() : QApplication::windowIcon());
    about.setTitle(QStringLiteral("%1 %2").arg(QApplication::applicationDisplayName(),
                                              QApplication::applicationVersion()));
    about.setMessage(app ? app->applicationDescription() : QString());
    about.addButton(tr("OK"), true);
    about.moveToCenter();
    // Modal: exec() returns only after the dialog closes, and the dialog lives on the stack until
    // then.
    about.exec();
}

void VTitlebar::setMenuVisible(bool visible)
{
    m_menuButton->setVisible(visible);
}

void VTitlebar::setMenuDisabled(bool disabled)
{
    m_menuButton->setDisabled(disabled);
}

void VTitlebar::setQuitMenuDisabled(bool disabled)
{
    m_quitAction->setDisabled(disabled);
}

void VTitlebar::setDisableFlags(Qt::WindowFlags flags)
{
    m_disableFlags = flags;
    // Each hint maps to one button, and hints missing from the flags re-enable their buttons. For
    // example, WindowCloseButtonHint alone disables close and enables minimise and maximise.
    m_closeButton->setDisabled(flags.testFlag(Qt::WindowCloseButtonHint));
    m_minButton->setDisabled(flags.testFlag(Qt::WindowMinimizeButtonHint));
    m_maxButton->setDisabled(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

Qt::WindowFlags VTitlebar::disableFlags() const
{
    return m_disableFlags;
}

void VTitlebar::setBackgroundTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void VTitlebar::setSeparatorVisible(bool visible)
{
    m_separatorVisible = visible;
    update();
}

void VTitlebar::setShadowEnabled(bool enabled)
{
    m_shadowEnabled = enabled;
    update();
}

void VTitlebar::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    if (!widget)
        return;
    // AlignLeft is tested first, so AlignLeft|AlignHCenter still goes left. Only the vertical part
    // of the alignment is kept there, and no alignment at all (or AlignRight) lands at the right.
    if (alignment.testFlag(Qt::AlignLeft)) {
        m_leftLayout->addWidget(widget, 0, alignment & Qt::AlignVertical_Mask);
    } else if (alignment.testFlag(Qt::AlignHCenter) || alignment == Qt::AlignCenter) {
        // The title label is hidden but stays in the centre layout, so setTitle() still changes
        // its text.
        m_titleLabel->hide();
        m_centerLayout->addWidget(widget, 0, Qt::AlignVCenter);
        placeCenter();
    } else {
        m_rightLayout->addWidget(widget, 0, Qt::AlignVCenter);
    }
}

void VTitlebar::setIcon(const QIcon &icon)
{
    // A null icon hides the label, so it takes no room in the row.
    m_iconLabel->setPixmap(icon.pixmap(m_iconLabel->size()));
    m_iconLabel->setVisible(!icon.isNull());
}

void VTitlebar::setTitle(const QString &title)
{
    // From now on updateButtons() no longer replaces the text with the window title.
    m_titleSet = true;
    m_titleLabel->setText(title);
    placeCenter();
}

QSize VTitlebar::sizeHint() const
{
    // Height is always BarHeight; only the width comes from the frame.
    return QSize(QFrame::sizeHint().width(), BarHeight);
}

bool VTitlebar::windowResizable() const
{
    // A fixed-size window has equal minimum and maximum sizes, and so counts as not resizable.
    const QWidget *win = window();
    return win && win->minimumSize() != win->maximumSize();
}

void VTitlebar::updateButtons()
{
    // A window of fixed size has nothing to maximise.
    m_maxButton->setVisible(window() != this && windowResizable());
    // Shows the restore icon while maximised and the maximise icon otherwise.
    if (window() && window()->isMaximized())
        m_maxButton->setIcon(QStyle::SP_TitleBarNormalButton);
    else
        m_maxButton->setIcon(QStyle::SP_TitleBarMaxButton);
    // A bar that is its own window has no other window to take a title from.
    if (!m_titleSet && window() != this)
        m_titleLabel->setText(window()->windowTitle());
    placeCenter();
}

void VTitlebar::watchWindow()
{
    // Only a separate top-level window is watched; a bar that is itself a window watches nothing.
    QWidget *current = window() != this ? window() : nullptr;
    if (m_window == current)
        return;
    // The old window's filter is removed, so its events stop reaching this bar; a deleted old
    // window reads as null through the QPointer.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = current;
    if (m_window)
        m_window->installEventFilter(this);
    updateButtons();
}

bool VTitlebar::event(QEvent *event)
{
    switch (event->type()) {
    // Either event can mean the bar now lives in a different window.
    case QEvent::ParentChange:
    case QEvent::Show:
        watchWindow();
        updateButtons();
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

bool VTitlebar::eventFilter(QObject *watched, QEvent *event)
{
    // Only the watched window's events are looked at, and every event is passed on, so none is
    // consumed here.
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::WindowStateChange:
        case QEvent::Resize:
        case QEvent::Show:
            updateButtons();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void VTitlebar::placeCenter()
{
    // Measuring the middle part needs its font; a bar that is not shown is
    // placed again when it is.
    if (!isVisible())
        return;
    // The middle part is centred on the bar as long as it does not run into
    // the parts at the left and right.
    const int left = m_leftLayout->geometry().right() + 8;
    const int right = m_rightLayout->geometry().left() - 8;
    // Starts at the bar's right edge, so hidden buttons never narrow the middle.
    int firstButton = width();
    for (const VIconButton *button : {m_menuButton, m_minButton, m_maxButton, m_closeButton}) {
        if (!button->isHidden())
            firstButton = qMin(firstButton, button->geometry().left());
    }
    // Example: width 600, left layout ending at 100 (left 108), right layout starting at 400
    // (right 392), first visible button at 450. limitRight is then 392. A wanted width of 200
    // gives x = 200, and since 400 > 392, w shrinks to 192.
    const int limitRight = qMin(right, firstButton - 8);
    const int wanted = m_centerArea->sizeHint().width();
    int x = (width() - wanted) / 2;
    int w = wanted;
    if (x < left)
        x = left;
    if (x + w > limitRight)
        w = qMax(0, limitRight - x);
    m_centerArea->setGeometry(x, 0, w, height());
}

void VTitlebar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Activating the layout first makes the left and right geometries current before the middle is
    // placed.
    m_layout->activate();
    placeCenter();
}

void VTitlebar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // When transparent, no fill is drawn, so the parent shows through.
    if (!m_transparent)
        painter.fillRect(rect(), palette().brush(QPalette::Window));
    // A one-pixel line along the bottom. The separator takes the frame-border colour; the shadow
    // alone uses the Shadow colour with alpha capped at 30, so an opaque 255 becomes 30.
    if (m_separatorVisible || m_shadowEnabled) {
        QColor line = m_separatorVisible ? VStyle::frameBorderColor(palette())
                                         : palette().color(QPalette::Shadow);
        if (m_shadowEnabled && !m_separatorVisible)
            line.setAlpha(qMin(line.alpha(), 30));
        painter.fillRect(QRect(0, height() - 1, width(), 1), line);
    }
    QFrame::paintEvent(event);
}

void VTitlebar::mousePressEvent(QMouseEvent *event)
{
    // The window system moves the window; this needs a native window handle, and a bar that is its
    // own window passes the press on instead.
    if (event->button() == Qt::LeftButton && window() != this && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void VTitlebar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Fixed-size windows ignore the double click and pass it to QFrame.
    if (event->button() == Qt::LeftButton && windowResizable()) {
        toggleMaximized();
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void VTitlebar::toggleMaximized()
{
    QWidget *win = window();
    // window() falls back to the bar itself when it has no parent window, and the bar itself is
    // never maximised.
    if (!win || win == this)
        return;
    if (win->isMaximized())
        win->showNormal();
    else
        win->showMaximized();
}

} // namespace Widget
} // namespace Vekta
