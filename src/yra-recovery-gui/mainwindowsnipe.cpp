// The window itself: its widgets, its palettes and its closing.
#include "mainwindowsnipe.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "dbustypes.h"
#include "moduleinterface.h"
#include "logdialog.h"
#include "navigationlistview.h"
#include "pagestack.h"
#include "windowsetup.h"
#include "vguiapplicationhelper.h"
#include "viconbutton.h"
#include "vstyleditemdelegate.h"
#include "vtitlebar.h"
#include "vverticalline.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VIconButton;
using Vekta::Widget::VStyledItemDelegate;
using Vekta::Widget::VVerticalLine;

namespace {

// A palette whose @p role is @p color with @p alpha in every colour group.
QPalette solidPalette(QPalette::ColorRole role, const QColor &color, qreal alpha)
{
    // The colour is copied before its alpha changes, so the caller's colour is untouched; 1.0 is
    // opaque and 0.5 half transparent.
    QColor shade = color;
    shade.setAlphaF(float(alpha));
    QPalette palette;
    // Setting the brush for QPalette::All puts it in the active, inactive and disabled groups, so
    // the colour holds when the window loses focus.
    palette.setBrush(QPalette::All, role, QBrush(shade));
    return palette;
}

} // namespace

MainWindowSnipe::MainWindowSnipe(QWidget *parent)
    : Vekta::Widget::VMainWindow(parent)
{
    // The D-Bus types are registered first, before any daemon proxy is made when module set-up
    // runs.
    registerDBusMetaTypes();
    // A string-based connection: a second start of the program lands in onNewProcessInstance.
    connect(VGuiApplicationHelper::instance(), SIGNAL(newProcessInstance(qint64, const QStringList &)), this,
            SLOT(onNewProcessInstance()));
    setObjectName(SNIPE_OBJECT_NAME);

    // readOsVersion fills both version numbers through the references, replacing the -1 defaults.
    WindowSetup::readOsVersion(m_majorVersion, m_minorVersion);

    titlebar()->setBackgroundTransparent(true);
    titlebar()->setSeparatorVisible(true);

    // The back button is made before initUI and before the page stack, which is handed this same
    // button.
    m_backwardBtn = new VIconButton(this);
    m_backwardBtn->setAccessibleName(QStringLiteral("backwardButton"));
    m_backwardBtn->setIcon(QStyle::SP_ArrowBack);
    m_backwardBtn->setFixedSize(30, 30);
    m_backwardBtn->setFlat(true);
    // The 10-pixel left margin keeps the back button off the title bar's edge.
    titlebar()->setContentsMargins(10, 0, 0, 0);
    titlebar()->addWidget(m_backwardBtn, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_backwardBtn, &QPushButton::clicked, this, &MainWindowSnipe::onBackWardClick);

    initUI();
    // Order matters here: initUI creates m_contentLayout, and the page stack puts its pages into
    // that layout, so the stack can only be built after initUI.
    m_pageStack = std::make_unique<PageStack>(m_contentLayout, m_backwardBtn);

    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            [this] { updateTheme(); });
    // A zero-length timer runs module set-up on the first turn of the event loop, after the
    // constructor has returned.
    QTimer::singleShot(0, this, &MainWindowSnipe::initAllModule);
    // Looking the product icon up in the desktop's icon theme reads the
    // theme's index, which takes long where the theme is large: the icon
    // comes once module set-up has shown the first page.
    QTimer::singleShot(0, this, &MainWindowSnipe::showProductIcon);
}

MainWindowSnipe::~MainWindowSnipe()
{
    // The modules, the daemon proxy and the log dialog have no parent. They
    // live as long as the window, which lives as long as the program; they
    // go with it so that the program ends with nothing left over.
    delete m_logDialog;
    // The proxy is deleted last, after the log dialog and the modules.
    qDeleteAll(m_modules);
    delete m_interface;
}

void MainWindowSnipe::initUI()
{
    // The window claims to paint every pixel itself, so Qt does not erase the background before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);

    titlebar()->setAccessibleName(SNIPE_TITLEBAR_NAME);
    setTitlebarShadowEnabled(false);
    // An existing title-bar menu is reused; only when there is none is a new one made. setMenu
    // runs in either case.
    QMenu *menu = titlebar()->menu();
    if (!menu)
        menu = new QMenu(this);
    titlebar()->setMenu(menu);
    auto *logsAction = new QAction(tr("Logs"), this);
    menu->addAction(logsAction);
    connect(logsAction, &QAction::triggered, this, &MainWindowSnipe::showLogDialog);

    m_leftFrame = new QFrame(this);
    // The negative margins pull the column's contents up and to the left; its 650-pixel height is
    // set again once the column's layout exists.
    m_leftFrame->setContentsMargins(-10, -10, 0, 0);
    m_leftFrame->setFixedHeight(650);

    m_navigationView = new NavigationListView(this);
    m_navigationView->setFixedWidth(156);
    m_navigationView->setFixedHeight(620);
    m_navigationView->setItemSize(QSize(80, 80));
    m_navigationView->setItemSpacing(0);
    m_navigationView->setSpacing(50);
    m_navigationView->setIconSize(QSize(80, 80));
    m_navigationView->setFrameShape(QFrame::NoFrame);
    m_navigationView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_navigationView->setAutoScroll(false);
    m_navigationView->setTabKeyNavigation(false);
    m_navigationView->setViewportMargins(-30, 10, 10, 0);
    m_navigationView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_navigationView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_navigationView->setAutoFillBackground(true);
    m_navigationView->setBackgroundType(VStyledItemDelegate::BackgroundType(258));

    m_vLine = new VVerticalLine(this);
    m_vLine->setVisible(true);
    m_vLine->setAutoFillBackground(true);
    m_vLine->setFixedWidth(1);
    m_vLine->setFrameShape(QFrame::NoFrame);

    m_logoWidget = new QWidget(this);
    // The logo strip is transparent to input, as is its icon button below, so the icon only shows
    // and is never pressed.
    m_logoWidget->setWindowFlags(Qt::WindowTransparentForInput);
    m_logoWidget->move(0, 0);
    m_appIconBtn = new VIconButton(this);
    m_appIconBtn->setWindowFlags(Qt::WindowTransparentForInput);
    m_appIconBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_appIconBtn->setFocusPolicy(Qt::NoFocus);
    m_appIconBtn->setFlat(true);
    m_appIconBtn->setIconSize(QSize(32, 32));
    auto *logoLayout = new QHBoxLayout(m_logoWidget);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    logoLayout->addSpacing(10);
    logoLayout->addWidget(m_appIconBtn, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_logoWidget->show();
    // The logo strip is as wide as the navigation list, 156 pixels, and 50 pixels high, sitting
    // above the list in the left column.
    m_logoWidget->setFixedSize(m_navigationView->width(), 50);
    m_logoWidget->setAutoFillBackground(true);

    auto *leftLayout = new QVBoxLayout(m_leftFrame);
    leftLayout->addWidget(m_logoWidget);
    leftLayout->addWidget(m_navigationView);
    // The left column matches the navigation width, 156, so the column and the list line up
    // exactly.
    m_leftFrame->setFixedWidth(m_navigationView->width());
    m_leftFrame->setFixedHeight(650);
    m_leftFrame->setAutoFillBackground(true);

    // The one-pixel line sits on the list's last column, x + 156 - 1, and is raised above its
    // siblings so nothing covers it.
    m_vLine->move(m_navigationView->x() + m_navigationView->width() - 1, m_navigationView->y());
    m_vLine->raise();

    m_rightFrame = new QFrame(this);
    m_rightFrame->setFrameShape(QFrame::NoFrame);
    m_rightFrame->setAutoFillBackground(true);
    // The width is read during construction: a window 900 wide would give the right column at
    // least 900 - 156 = 744.
    m_rightFrame->setMinimumWidth(width() - m_navigationView->width());

    m_spacerLayout = new QHBoxLayout;
    m_spacerLayout->setContentsMargins(0, 0, 0, 0);
    m_spacerLayout->setSpacing(0);
    m_rightLayout = new QVBoxLayout;
    m_rightLayout->setContentsMargins(0, 0, 0, 0);
    m_rightLayout->setSpacing(0);
    // The title bar goes into the right column, so it spans only the content area and not the
    // navigation column.
    m_rightLayout->addWidget(titlebar());
    m_rightLayout->addLayout(m_spacerLayout, 1);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(0);
    m_splitter->addWidget(m_leftFrame);

    m_centralFrame = new QFrame(this);
    m_centralLayout = new QHBoxLayout;
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    m_centralLayout->setSpacing(0);

    m_contentWidget = new QFrame(this);
    // m_contentLayout is the layout the page stack fills with module pages.
    m_contentLayout = new QHBoxLayout(m_contentWidget);
    m_contentWidget->setFrameShape(QFrame::NoFrame);
    m_contentWidget->setAccessibleName(QStringLiteral("contentWidget_rightWidget"));
    m_contentWidget->setContentsMargins(0, 0, 0, 0);
    m_contentWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_rightLayout->addWidget(m_contentWidget);
    m_rightFrame->setLayout(m_rightLayout);
    m_splitter->addWidget(m_rightFrame);

    // The model is parented to the navigation view and is deleted along with it.
    m_navModel = new QStandardItemModel(m_navigationView);
    m_navigationView->setModel(m_navModel);

    m_centralLayout->insertWidget(0, m_splitter);
    auto *centralWidget = new QWidget;
    centralWidget->setLayout(m_centralLayout);
    auto *centralFrameLayout = new QVBoxLayout(m_centralFrame);
    centralFrameLayout->setSpacing(0);
    centralFrameLayout->setContentsMargins(0, 0, 0, 0);
    centralFrameLayout->addWidget(centralWidget);
    setCentralWidget(m_centralFrame);

    // updateTheme runs last, because it uses m_leftFrame, m_navigationView and m_rightFrame
    // without checking them, and all of them exist only from this point.
    updateTheme();
}

void MainWindowSnipe::showProductIcon()
{
    m_appIconBtn->setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
}

void MainWindowSnipe::updateTheme()
{
    // Any theme type other than light gets the dark colours.
    const bool light = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::LightType;

    if (m_vLine) {
        m_vLine->setAutoFillBackground(true);
        m_vLine->setFrameShape(QFrame::NoFrame);
        m_vLine->setPalette(light ? solidPalette(QPalette::Window, QColor(250, 255, 255), 1.0)
                                  : solidPalette(QPalette::Window, QColor(0, 0, 0), 0.5));
    }
    // In light mode the left column is a near-white at 0.8 alpha; in dark mode it is an opaque
    // grey of 48.
    const QPalette leftPalette = light ? solidPalette(QPalette::Window, QColor(250, 255, 255), 0.8)
                                       : solidPalette(QPalette::Window, QColor(48, 48, 48), 1.0);
    m_leftFrame->setPalette(leftPalette);
    const QPalette navigationPalette = light ? solidPalette(QPalette::Base, QColor(250, 255, 255), 0.8)
                                             : solidPalette(QPalette::Base, QColor(48, 48, 48), 1.0);
    m_navigationView->setPalette(navigationPalette);
    const QPalette rightPalette = light ? solidPalette(QPalette::Window, QColor(248, 248, 248), 1.0)
                                        : solidPalette(QPalette::Window, QColor(28, 28, 28), 1.0);
    m_rightFrame->setPalette(rightPalette);
    // The title bar shares the right column's palette, so it matches the content beneath it.
    titlebar()->setPalette(rightPalette);
}

void MainWindowSnipe::closeEvent(QCloseEvent *event)
{
    if (m_logDialog) {
        m_logDialog->close();
        m_logDialog->deleteLater();
        // The pointer is cleared after deleteLater, so the destructor's delete m_logDialog acts on
        // null and the dialog is not deleted twice.
        m_logDialog = nullptr;
    }
    QWidget::closeEvent(event);
}
