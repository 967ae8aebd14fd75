#include "pagestack.h"

#include <QHBoxLayout>

namespace {

// The accessible description by which a result page is known.
const QString ResultWidgetDescription = QStringLiteral("ResultWidget");

} // namespace

PageStack::PageStack(QHBoxLayout *pageLayout, QWidget *backButton)
    : m_pageLayout(pageLayout)
    , m_backButton(backButton)
{
}

void PageStack::append(ModuleInterface *module, QWidget *page)
{
    forgetDeletedPages();
    m_pages.append(qMakePair(module, QPointer<QWidget>(page)));
    m_backButton->setVisible(m_pages.size() >= 2);
}

void PageStack::push(ModuleInterface *module, QWidget *page)
{
    forgetDeletedPages();
    // A page is on the stack once: asked for twice (two clicks before an
    // answer) it stays where it is, and the first Back leaves it.
    if (page && !m_pages.isEmpty() && m_pages.last().second == page)
        return;
    if (page) {
        m_pages.removeIf([page](const QPair<ModuleInterface *, QPointer<QWidget>> &entry) {
            return entry.second == page;
        });
    }
    if (!m_pages.isEmpty())
        takeOffLayout(m_pages.last().second);
    append(module, page);
    if (!page)
        return;
    m_pageLayout->addWidget(page);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->show();
    page->setFocus(Qt::OtherFocusReason);
}

void PageStack::pop()
{
    forgetDeletedPages();
    if (!m_pages.isEmpty()) {
        takeOffLayout(m_pages.takeLast().second);
        if (m_pages.size() > 1)
            return;
    }
    m_backButton->hide();
}

void PageStack::popAll()
{
    while (!m_pages.isEmpty())
        takeOffLayout(m_pages.takeLast().second);
}

void PageStack::popAndDelete()
{
    forgetDeletedPages();
    if (m_pages.isEmpty())
        return;
    QPointer<QWidget> page = m_pages.takeLast().second;
    takeOffLayout(page);
    if (!page)
        return;
    // The same page may lie lower in the stack too: it must not come back
    // from there once it is gone.
    m_pages.removeIf([&page](const QPair<ModuleInterface *, QPointer<QWidget>> &entry) {
        return entry.second == page;
    });
    page->deleteLater();
}

void PageStack::backToFirst()
{
    forgetDeletedPages();
    if (m_pages.isEmpty())
        return;
    while (m_pages.size() > 1)
        takeOffLayout(m_pages.takeLast().second);
    // The bottom page goes back into the layout, so that it follows the
    // page area's size again.
    showOnTop(m_pages.first().second);
    m_backButton->hide();
}

bool PageStack::goBack()
{
    forgetDeletedPages();
    if (m_pages.size() < 2)
        return false;
    if (m_pages.last().second->accessibleDescription() == ResultWidgetDescription) {
        backToFirst();
        return false;
    }
    pop();
    if (QWidget *top = topPage())
        showOnTop(top);
    return true;
}

int PageStack::size()
{
    forgetDeletedPages();
    return int(m_pages.size());
}

ModuleInterface *PageStack::topModule()
{
    forgetDeletedPages();
    return m_pages.isEmpty() ? nullptr : m_pages.last().first;
}

QWidget *PageStack::topPage()
{
    forgetDeletedPages();
    return m_pages.isEmpty() ? nullptr : m_pages.last().second.data();
}

void PageStack::forgetDeletedPages()
{
    m_pages.removeIf([](const QPair<ModuleInterface *, QPointer<QWidget>> &entry) { return entry.second.isNull(); });
}

void PageStack::takeOffLayout(QWidget *page)
{
    if (!page)
        return;
    m_pageLayout->removeWidget(page);
    page->hide();
}

void PageStack::showOnTop(QWidget *page)
{
    // The only page of the stack may still be in the layout.
    if (m_pageLayout->indexOf(page) < 0)
        m_pageLayout->addWidget(page);
    page->setFocus(Qt::OtherFocusReason);
    page->show();
}
