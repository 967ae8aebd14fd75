// The classic window as the modules' frame: the page stack with its back
// navigation, the module switch, and the locks while an operation runs.
#include "mainwindow.h"

#include "moduleinterface.h"
#include "pagestack.h"
#include "vbuttonbox.h"
#include "viconbutton.h"
#include "vtitlebar.h"
#include "windowsetup.h"

#include <QAbstractButton>

// --- Page stack --------------------------------------------------------------

void MainWindow::appendPage(ModuleInterface *module, QWidget *page)
{
    // The page stack stores the module together with each page; topModule() later hands it back,
    // so the switch can follow whatever page is uppermost.
    m_pageStack->append(module, page);
}

void MainWindow::pushPage(ModuleInterface *module, QWidget *page)
{
    m_pageStack->push(module, page);
}

void MainWindow::popPage()
{
    m_pageStack->pop();
}

void MainWindow::popAllPages()
{
    m_pageStack->popAll();
}

void MainWindow::popAndDeletePage()
{
    m_pageStack->popAndDelete();
}

void MainWindow::goBack()
{
    // A module's request to go back takes the same path as the back button, so the switch follows
    // the page that comes up.
    onBackWardClick();
}

void MainWindow::backToFirstPage()
{
    m_pageStack->backToFirst();
}

void MainWindow::onBackWardClick()
{
    // goBack() reports whether a page was actually left; only then is the switch re-checked, to
    // the module that now owns the top page.
    if (m_pageStack->goBack())
        checkSwitchButtonOf(m_pageStack->topModule());
}

// The switch shows the module whose page is on top again.
void MainWindow::checkSwitchButtonOf(ModuleInterface *module)
{
    if (!module)
        return;
    const QString name = module->name();
    // Any module name other than the two below falls to button 2, the third in the box.
    int id = 2;
    if (name == QLatin1String("BackupModule"))
        id = 0;
    else if (name == QLatin1String("RestoreModule"))
        id = 1;
    // button() can give null for an id the box lacks, so nothing is checked then.
    if (QAbstractButton *button = m_switchBox->button(id))
        button->setChecked(true);
}

void MainWindow::onModuleChange(QAbstractButton *button)
{
    // A button the box does not hold gives -1, and ids past the module list are refused too; box
    // ids are module positions.
    const int position = m_switchBox->id(button);
    if (position < 0 || position >= m_modules.size())
        return;
    ModuleInterface *module = m_modules.at(position);
    // Pressing the module already on top leaves it alone, so active() is not run a second time.
    if (m_pageStack->size() > 0 && m_pageStack->topModule() == module)
        return;
    module->active();
}

// --- Locks while an operation runs ------------------------------------------

void MainWindow::setBackButtonVisible(bool visible)
{
    // The button is disabled as well as hidden, so it stays unusable while an operation runs.
    m_backwardBtn->setEnabled(visible);
    m_backwardBtn->setVisible(visible);
}

void MainWindow::setModuleSwitchEnabled(bool enabled)
{
    m_switchBox->setEnabled(enabled);
}

void MainWindow::emptyHook()
{
}

// Nothing is offered to the modules here: the answer is always null.
QObject *MainWindow::emptyQuery()
{
    return nullptr;
}

void MainWindow::setMenuDisabled(bool disabled)
{
    // titlebar() is checked before use, so a window without a title bar ignores the lock.
    if (titlebar())
        titlebar()->setMenuDisabled(disabled);
}

void MainWindow::setQuitMenuDisabled(bool disabled)
{
    if (titlebar())
        titlebar()->setQuitMenuDisabled(disabled);
}

void MainWindow::setMenuActionEnabled(const QString &text, bool enabled)
{
    WindowSetup::setMenuActionEnabled(this, text, enabled);
}

void MainWindow::setCloseEnabled(bool enabled)
{
    WindowSetup::setCloseEnabled(this, enabled);
}
