// The window as the modules' frame: the page stack, the navigation between
// the modules, the locks while an operation runs, and the log dialog.
#include "mainwindowsnipe.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "immubackupmodule.h"
#include "immufactoryrestoremodule.h"
#include "immurestoremodule.h"
#include "itemframe.h"
#include "logdialog.h"
#include "moduleinterface.h"
#include "navigationlistview.h"
#include "operateloginfo.h"
#include "utils.h"
#include "viconbutton.h"
#include "vpalette.h"
#include "vtitlebar.h"
#include "vwindowmanagerhelper.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItemModel>

using Vekta::Gui::VPalette;
using Vekta::Gui::VWindowManagerHelper;
using Vekta::Widget::VMainWindow;

namespace {

const QSize NavigationIconSize(80, 80);
const QString ResultWidgetDescription = QStringLiteral("ResultWidget");

} // namespace

// --- Page stack --------------------------------------------------------------

void MainWindowSnipe::appendPage(ModuleInterface *module, QWidget *page)
{
    m_pageStack.append(qMakePair(module, page));
    if (m_pageStack.size() < 2)
        m_backwardBtn->hide();
    else
        m_backwardBtn->show();
}

void MainWindowSnipe::pushPage(ModuleInterface *module, QWidget *page)
{
    if (!m_pageStack.isEmpty())
        takePageOffLayout(m_pageStack.last().second);
    appendPage(module, page);
    m_contentLayout->addWidget(page);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->show();
    page->setFocus(Qt::OtherFocusReason);
}

void MainWindowSnipe::popPage()
{
    if (!m_pageStack.isEmpty()) {
        takePageOffLayout(m_pageStack.takeLast().second);
        if (m_pageStack.size() > 1)
            return;
    }
    m_backwardBtn->hide();
}

void MainWindowSnipe::popAllPages()
{
    while (!m_pageStack.isEmpty())
        takePageOffLayout(m_pageStack.takeLast().second);
}

void MainWindowSnipe::popAndDeletePage()
{
    if (m_pageStack.isEmpty())
        return;
    QWidget *page = m_pageStack.takeLast().second;
    takePageOffLayout(page);
    if (page)
        page->deleteLater();
}

void MainWindowSnipe::goBack()
{
    onBackWardClick();
}

void MainWindowSnipe::backToFirstPage()
{
    if (m_pageStack.isEmpty())
        return;
    while (m_pageStack.size() > 1)
        takePageOffLayout(m_pageStack.takeLast().second);
    // The bottom page was never taken off the layout's place it last had:
    // with the window's fixed size that is the whole page area.
    if (QWidget *first = m_pageStack.first().second) {
        first->show();
        first->setFocus(Qt::OtherFocusReason);
    }
    m_backwardBtn->hide();
}

void MainWindowSnipe::takePageOffLayout(QWidget *page)
{
    if (!page)
        return;
    m_contentLayout->removeWidget(page);
    page->hide();
}

void MainWindowSnipe::showPageOnTop(QWidget *page)
{
    m_contentLayout->addWidget(page);
    page->setFocus(Qt::OtherFocusReason);
    page->show();
}

void MainWindowSnipe::onBackWardClick()
{
    if (m_pageStack.size() < 2)
        return;
    QWidget *top = m_pageStack.last().second;
    if (top && top->accessibleDescription() == ResultWidgetDescription) {
        backToFirstPage();
        return;
    }
    popPage();
    if (!m_pageStack.isEmpty() && m_pageStack.last().second)
        showPageOnTop(m_pageStack.last().second);
}

// --- Locks while an operation runs ------------------------------------------

void MainWindowSnipe::setBackButtonVisible(bool visible)
{
    m_backwardBtn->setEnabled(visible);
    m_backwardBtn->setVisible(visible);
}

void MainWindowSnipe::setModuleSwitchEnabled(bool enabled)
{
    m_navigationView->setEnabled(enabled);
}

void MainWindowSnipe::emptyHook()
{
}

QObject *MainWindowSnipe::emptyQuery()
{
    return nullptr;
}

void MainWindowSnipe::setMenuDisabled(bool disabled)
{
    if (titlebar())
        titlebar()->setMenuDisabled(disabled);
}

void MainWindowSnipe::setQuitMenuDisabled(bool disabled)
{
    if (titlebar())
        titlebar()->setQuitMenuDisabled(disabled);
}

void MainWindowSnipe::setMenuActionEnabled(const QString &text, bool enabled)
{
    if (!titlebar() || !titlebar()->menu())
        return;
    const QList<QAction *> actions = titlebar()->menu()->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            action->setEnabled(enabled);
            return;
        }
    }
}

void MainWindowSnipe::setCloseEnabled(bool enabled)
{
    VWindowManagerHelper::instance();
    VWindowManagerHelper::setMotifFunctions(windowHandle(), VWindowManagerHelper::FUNC_CLOSE, enabled);
    if (!titlebar())
        return;
    if (enabled)
        titlebar()->setDisableFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    else
        titlebar()->setDisableFlags(Qt::WindowCloseButtonHint);
}

// --- Dialogs -----------------------------------------------------------------

void MainWindowSnipe::showSettingDialog()
{
}

void MainWindowSnipe::showBackupFileManagerDialog()
{
}

void MainWindowSnipe::showLogDialog()
{
    if (m_logDialog) {
        m_logDialog->activateWindow();
        m_logDialog->raise();
    } else {
        m_logDialog = new LogDialog(nullptr);
    }
    if (!m_interface) {
        // Module set-up has not reached the daemon yet.
        qCritical() << Q_FUNC_INFO << "no daemon proxy yet";
        return;
    }

    const QString userName = Utils::getCurrentUserName();
    OperateLogQuery query;
    query.queryType = Utils::isAdminUser(userName) ? 0 : 8;
    query.startTime = 0;
    query.endTime = 0;
    query.username = userName;

    QDBusPendingReply<QString> reply = m_interface->ListOperateLogs(query);
    reply.waitForFinished();
    if (!reply.isValid()) {
        qCritical() << Q_FUNC_INFO << reply.error();
        return;
    }
    m_logDialog->setOperateLogs(readOperateLogs(reply.value()));
    m_logDialog->showDialog();
}

// --- Navigation --------------------------------------------------------------

ItemFrame *MainWindowSnipe::navigationCard(int row) const
{
    return qobject_cast<ItemFrame *>(m_navigationView->indexWidget(m_navModel->index(row, 0)));
}

void MainWindowSnipe::setCardLook(int row, bool chosen)
{
    ItemFrame *card = navigationCard(row);
    if (!card)
        return;
    const QStringList &icons = chosen ? m_selectedIcons : m_unselectedIcons;
    card->setIconPixmap(icons.value(row), NavigationIconSize);
    card->setBackgroundRole(chosen ? VPalette::ItemBackground : VPalette::NoType);
    card->setSelected(chosen);
}

void MainWindowSnipe::onItemChanged(bool checked)
{
    if (!checked)
        return;
    auto *chosen = qobject_cast<ItemFrame *>(sender());
    const int rows = m_navModel->rowCount();
    for (int i = 0; i < rows; ++i) {
        ItemFrame *card = navigationCard(i);
        if (!card)
            continue;
        if (card == chosen) {
            setCardLook(i, true);
            if (i < m_modules.size()) {
                m_modules.at(i)->reset();
                m_modules.at(i)->active();
            }
        } else {
            setCardLook(i, false);
        }
        card->setChecked(false);
    }
}

void MainWindowSnipe::selectPage(int index)
{
    if (index < 0 || index >= m_modules.size() || m_navModel->rowCount() == 0)
        return;
    const int rows = m_navModel->rowCount();
    for (int i = 0; i < rows; ++i) {
        setCardLook(i, i == index);
        if (i == index)
            m_modules.at(i)->active();
    }
}

bool MainWindowSnipe::isTaskRunning()
{
    DaemonReply<bool> reply = m_interface->IsRunning();
    reply.waitForFinished();
    if (reply.isError()) {
        // Without an answer a running operation's page must not be replaced.
        qWarning() << Q_FUNC_INFO << "IsRunning failed, taken as a running task, error:" << reply.error();
        return true;
    }
    return reply.value();
}

void MainWindowSnipe::showModulePage(int index)
{
    if (m_modules.isEmpty())
        return;
    if (!isTaskRunning())
        selectPage(index);
    raise();
    if (isMinimized() || !isVisible())
        showNormal();
    activateWindow();
}

void MainWindowSnipe::ShowBackupPage()
{
    showModulePage(0);
}

void MainWindowSnipe::ShowRestorePage()
{
    showModulePage(1);
}

void MainWindowSnipe::ShowFactoryRestorePage()
{
    showModulePage(2);
}

void MainWindowSnipe::showNewBackupPage()
{
    ShowBackupPage();
}

void MainWindowSnipe::showNewRestorePage()
{
    ShowRestorePage();
}

void MainWindowSnipe::showNewFactoryRestorePage()
{
    ShowFactoryRestorePage();
}

void MainWindowSnipe::onNewProcessInstance()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        auto *window = qobject_cast<VMainWindow *>(widget);
        if (!window)
            continue;
        const bool named = window->objectName() == SNIPE_OBJECT_NAME
            || (window->titlebar() && window->titlebar()->accessibleName() == SNIPE_TITLEBAR_NAME);
        if (!named)
            continue;
        if (window->isMinimized() || window->isHidden())
            window->showNormal();
        window->activateWindow();
        window->raise();
        return;
    }
}
