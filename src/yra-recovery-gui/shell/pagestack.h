#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

class ModuleInterface;
class QHBoxLayout;

/**
 * The page stack of a window: the pages its modules pushed, bottom first,
 * each with the module that pushed it. Only the top page is in the page
 * area's layout and shown; the others stay alive, hidden, for their module
 * to push again. The back button shows from the second page on.
 *
 * Pages are held weakly: a page that was deleted (popAndDelete(), or by
 * its module) drops out of the stack and is never shown again.
 */
class PageStack
{
public:
    PageStack(QHBoxLayout *pageLayout, QWidget *backButton);

    /// Records @p page on top without showing it.
    void append(ModuleInterface *module, QWidget *page);
    /// Hides the top page and shows @p page on top, focused. The page on
    /// top already stays as it is; a page lower in the stack moves to the
    /// top, so that no page is ever held twice.
    void push(ModuleInterface *module, QWidget *page);
    /// Takes the top page off; the new top page is not shown.
    void pop();
    void popAll();
    /// Takes the top page off and deletes it once control returns to the
    /// event loop.
    void popAndDelete();
    /// Keeps only the bottom page and shows it.
    void backToFirst();
    /// The back button: from a result page home to the bottom page,
    /// otherwise one page back. True when it went one page back.
    bool goBack();

    int size();
    ModuleInterface *topModule();
    QWidget *topPage();

private:
    void forgetDeletedPages();
    void takeOffLayout(QWidget *page);
    void showOnTop(QWidget *page);

    QHBoxLayout *m_pageLayout;
    QWidget *m_backButton;
    QList<QPair<ModuleInterface *, QPointer<QWidget>>> m_pages;
};
