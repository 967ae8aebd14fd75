/*
 * Carries out the lock and page steps the header lists, holding the two pages in QPointer fields
 * so a page the window deletes reads as null. Each showProgress() overload forwards to the other
 * when the object has the other style. Both pages are made on first use, refreshed in place
 * afterwards, and judged to be on top from their visibility alone.
 */
#include "operationpages.h"

#include "frameproxyinterface.h"
#include "progresswidget.h"
#include "progresswidgetv2.h"
#include "resultwidget.h"
#include "resultwidgetv2.h"

namespace {

// A null page, never made or deleted by the window, is never on top, so it gets pushed anew.
bool isTopPage(const QWidget *page)
{
    return page && !page->isHidden();
}

} // namespace

OperationPages::OperationPages(FrameProxyInterface *frame, ModuleInterface *module, QObject *parent,
                               Style style)
    : QObject(parent)
    , m_frame(frame)
    , m_module(module)
    , m_style(style)
{
}

// QPointer reads null for a page the window already deleted, so neither delete touches freed
// memory.
OperationPages::~OperationPages()
{
    // Pages the window showed belong to it; the others are still ours.
    if (m_progressPage && !m_progressPage->parent())
        delete m_progressPage;
    if (m_resultPage && !m_resultPage->parent())
        delete m_resultPage;
}

// qobject_cast yields null both for a missing page and for a page of the other style's class; that
// is how one pointer serves both styles.
ProgressWidgetV2 *OperationPages::progressPage() const
{
    return qobject_cast<ProgressWidgetV2 *>(m_progressPage);
}

ResultWidgetV2 *OperationPages::resultPage() const
{
    return qobject_cast<ResultWidgetV2 *>(m_resultPage);
}

ProgressWidget *OperationPages::classicProgressPage() const
{
    return qobject_cast<ProgressWidget *>(m_progressPage);
}

ResultWidget *OperationPages::classicResultPage() const
{
    return qobject_cast<ResultWidget *>(m_resultPage);
}

void OperationPages::lockWindow()
{
    if (!m_frame)
        return;
    m_frame->setMenuDisabled(true);
    m_frame->setQuitMenuDisabled(true);
    m_frame->setCloseEnabled(false);
}

void OperationPages::unlockWindow()
{
    if (!m_frame)
        return;
    m_frame->setMenuDisabled(false);
    m_frame->setQuitMenuDisabled(false);
    m_frame->setCloseEnabled(true);
}

void OperationPages::restoreNavigation()
{
    if (!m_frame)
        return;
    m_frame->setBackButtonVisible(true);
    m_frame->setModuleSwitchEnabled(true);
    m_frame->setCloseEnabled(true);
}

void OperationPages::holdNavigation()
{
    if (!m_frame)
        return;
    m_frame->setBackButtonVisible(false);
    m_frame->setModuleSwitchEnabled(false);
    m_frame->setCloseEnabled(false);
}

void OperationPages::showProgress(const QPixmap &icon, const QString &mainTitle, const QString &subTitle,
                                  const QString &warning)
{
    // The overloads forward to each other only for the other style, so each call runs one body: a
    // classic object drops the icon, a running one gets an empty pixmap.
    if (m_style == Style::Classic) {
        showProgress(mainTitle, subTitle, warning);
        return;
    }

    auto *page = progressPage();
    if (page) {
        page->setMainTitle(mainTitle);
        page->setSubTitle(subTitle);
        page->setWarning(warning);
    } else {
        page = new ProgressWidgetV2(mainTitle, subTitle, warning);
        m_progressPage = page;
    }
    page->setIcon(icon);
    page->setProgress(0);
    pushProgressPage();
}

void OperationPages::showProgress(const QString &mainTitle, const QString &subTitle, const QString &warning)
{
    if (m_style == Style::Running) {
        showProgress(QPixmap(), mainTitle, subTitle, warning);
        return;
    }

    auto *page = classicProgressPage();
    if (page) {
        page->setMainTitle(mainTitle);
        page->setSubTitle(subTitle);
        page->setWarning(warning);
    } else {
        page = new ProgressWidget(mainTitle, subTitle, warning);
        m_progressPage = page;
    }
    page->setValue(0);
    pushProgressPage();
    page->start();
}

void OperationPages::pushProgressPage()
{
    if (!m_frame)
        return;
    m_frame->pushPage(m_module, m_progressPage);
    // The lock leaves the back button and module switch alone, so they are taken away here as
    // well.
    lockWindow();
    m_frame->setBackButtonVisible(false);
    m_frame->setModuleSwitchEnabled(false);
}

// Checks the running page, then the classic one; false means showProgress() was never called, or
// the page was deleted.
bool OperationPages::setProgress(int percent, int remainSeconds)
{
    if (auto *page = progressPage()) {
        page->setRemainTime(remainSeconds);
        page->setProgress(percent);
        return true;
    }
    if (auto *page = classicProgressPage()) {
        page->setRemainTime(remainSeconds);
        page->setValue(percent);
        return true;
    }
    return false;
}

void OperationPages::showResult(int operateType, bool success, const QString &resultText,
                                const QString &errorMsg, const QString &buttonText)
{
    unlockWindow();
    // isTopPage() also covers a progress page the window already deleted.
    if (m_frame && isTopPage(m_progressPage))
        m_frame->popPage();

    setResultPage(operateType, success, resultText, errorMsg, buttonText, false);
    pushResultPage();
}

void OperationPages::showRefusal(const QString &text, const QString &buttonText)
{
    // No unlock or pop: a lock the caller set keeps the menus disabled, and only closing is handed
    // back after the push.
    setResultPage(-1, true, text, QString(), buttonText, true);
    pushResultPage();
    if (m_frame)
        m_frame->setCloseEnabled(true);
}

void OperationPages::setResultPage(int operateType, bool success, const QString &resultText,
                                   const QString &errorMsg, const QString &buttonText, bool hideIcon)
{
    // An existing page is refreshed whichever class it has; its signals were connected when it was
    // made, so nothing is connected again. The classic page drops the operation type.
    if (m_resultPage) {
        if (auto *page = resultPage())
            page->set(operateType, success, resultText, errorMsg, buttonText, hideIcon);
        else if (auto *page = classicResultPage())
            page->set(success, resultText, errorMsg, buttonText, hideIcon);
        return;
    }

    // New pages forward their signals to this object's own, so a caller's connections outlast a
    // page being made anew.
    if (m_style == Style::Classic) {
        auto *page = new ResultWidget(success, resultText, errorMsg, buttonText, hideIcon);
        connect(page, &ResultWidget::done, this, &OperationPages::resultDone);
        connect(page, &ResultWidget::viewBtnClicked, this, &OperationPages::resultViewClicked);
        m_resultPage = page;
    } else {
        auto *page = new ResultWidgetV2(operateType, success, resultText, errorMsg, buttonText, hideIcon);
        connect(page, &ResultWidgetV2::done, this, &OperationPages::resultDone);
        connect(page, &ResultWidgetV2::viewBtnClicked, this, &OperationPages::resultViewClicked);
        m_resultPage = page;
    }
}

void OperationPages::pushResultPage()
{
    if (!m_frame)
        return;
    // A result page already on top is not pushed twice; the navigation calls run either way.
    if (!isTopPage(m_resultPage))
        m_frame->pushPage(m_module, m_resultPage);
    m_frame->setBackButtonVisible(true);
    m_frame->setModuleSwitchEnabled(true);
}
