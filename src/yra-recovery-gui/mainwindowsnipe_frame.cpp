// The window as the modules' frame: the page stack, the navigation between
// the modules, the locks while an operation runs, and the log dialog.
#include "mainwindowsnipe.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "immubackupmodule.h"
#include "immufactoryrestoremodule.h"
#include "immurestoremodule.h"
#include "itemframe.h"
#include "moduleinterface.h"
#include "navigationlistview.h"
#include "pagestack.h"
#include "viconbutton.h"
#include "vpalette.h"
#include "vtitlebar.h"
#include "windowsetup.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItemModel>

using Vekta::Gui::VPalette;

namespace {

const QSize NavigationIconSize(80, 80);

} // namespace

// --- Page stack --------------------------------------------------------------

void MainWindowSnipe::appendPage(ModuleInterface *module, QWidget *page)
{
    // Each page call below only forwards to the page stack, which keeps the order of pages; the
    // module argument goes with its page.
    m_pageStack->append(module, page);
}

void MainWindowSnipe::pushPage(ModuleInterface *module, QWidget *page)
{
    m_pageStack->push(module, page);
}

void MainWindowSnipe::popPage()
{
    m_pageStack->pop();
}

void MainWindowSnipe::popAllPages()
{
    m_pageStack->popAll();
}

void MainWindowSnipe::popAndDeletePage()
{
    m_pageStack->popAndDelete();
}

void MainWindowSnipe::goBack()
{
    // Modules going back take the same path as the title bar's back button, so both act alike.
    onBackWardClick();
}

void MainWindowSnipe::backToFirstPage()
{
    m_pageStack->backToFirst();
}

void MainWindowSnipe::onBackWardClick()
{
    m_pageStack->goBack();
}

// --- Locks while an operation runs ------------------------------------------

void MainWindowSnipe::setBackButtonVisible(bool visible)
{
    // Enabled follows visibility, so hiding the button also stops it from acting.
    m_backwardBtn->setEnabled(visible);
    m_backwardBtn->setVisible(visible);
}

void MainWindowSnipe::setModuleSwitchEnabled(bool enabled)
{
    // One switch on the whole view locks every card while an operation runs.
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
    WindowSetup::setMenuActionEnabled(this, text, enabled);
}

void MainWindowSnipe::setCloseEnabled(bool enabled)
{
    WindowSetup::setCloseEnabled(this, enabled);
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
    WindowSetup::showOperateLogs(m_logDialog, m_interface, Q_FUNC_INFO);
}

// --- Navigation --------------------------------------------------------------

ItemFrame *MainWindowSnipe::navigationCard(int row) const
{
    // A card is the index widget on column 0 of its row; the cast yields null when there is none,
    // so callers test it.
    return qobject_cast<ItemFrame *>(m_navigationView->indexWidget(m_navModel->index(row, 0)));
}

void MainWindowSnipe::setCardLook(int row, bool chosen)
{
    ItemFrame *card = navigationCard(row);
    if (!card)
        return;
    // The icon lists share the rows' order; value() gives an empty path for a row past their end
    // instead of failing.
    const QStringList &icons = chosen ? m_selectedIcons : m_unselectedIcons;
    card->setIconPixmap(icons.value(row), NavigationIconSize);
    card->setBackgroundRole(chosen ? VPalette::ItemBackground : VPalette::NoType);
    card->setSelected(chosen);
}

void MainWindowSnipe::onItemChanged(bool checked)
{
    // Only a click that reports checked acts; the sender is the card that was clicked.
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
            // Row i belongs to module i; the guard skips rows without one.
            if (i < m_modules.size()) {
                // A click resets the module before activating it, while selectPage only activates.
                m_modules.at(i)->reset();
                m_modules.at(i)->active();
            }
        } else {
            setCardLook(i, false);
        }
        // Every card is unchecked again; which one is chosen is kept by its selected look, not its
        // check state.
        card->setChecked(false);
    }
}

void MainWindowSnipe::selectPage(int index)
{
    // Out-of-range indexes and an empty model are ignored. selectPage(1) gives row 1 the selected
    // look, rows 0 and 2 the plain one, and activates the restore module.
    if (index < 0 || index >= m_modules.size() || m_navModel->rowCount() == 0)
        return;
    const int rows = m_navModel->rowCount();
    for (int i = 0; i < rows; ++i) {
        setCardLook(i, i == index);
        if (i == index)
            m_modules.at(i)->active();
    }
}

void MainWindowSnipe::showModulePage(int index)
{
    if (m_modules.isEmpty())
        return;
    // The module changes only while the daemon runs no task; the window is brought forward either
    // way.
    if (!WindowSetup::isTaskRunning(m_interface, Q_FUNC_INFO))
        selectPage(index);
    WindowSetup::bringForward(this);
}

void MainWindowSnipe::ShowBackupPage()
{
    // Index 0 is backup, 1 restore and 2 factory reset, the order of m_modules.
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
    // Finds the already running window by its object and title-bar names and raises it.
    WindowSetup::raiseNamedWindow(SNIPE_OBJECT_NAME, SNIPE_TITLEBAR_NAME);
}
