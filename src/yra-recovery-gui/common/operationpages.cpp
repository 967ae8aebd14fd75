#include "operationpages.h"

#include "frameproxyinterface.h"
#include "progresswidgetv2.h"
#include "resultwidgetv2.h"

namespace {

bool isTopPage(const QWidget *page)
{
    return page && !page->isHidden();
}

} // namespace

OperationPages::OperationPages(FrameProxyInterface *frame, ModuleInterface *module, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_module(module)
{
}

OperationPages::~OperationPages()
{
    // Pages the window showed belong to it; the others are still ours.
    if (m_progressPage && !m_progressPage->parent())
        delete m_progressPage;
    if (m_resultPage && !m_resultPage->parent())
        delete m_resultPage;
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

void OperationPages::showProgress(const QPixmap &icon, const QString &mainTitle, const QString &subTitle,
                                  const QString &warning)
{
    if (m_progressPage) {
        m_progressPage->setMainTitle(mainTitle);
        m_progressPage->setSubTitle(subTitle);
        m_progressPage->setWarning(warning);
    } else {
        m_progressPage = new ProgressWidgetV2(mainTitle, subTitle, warning);
    }
    m_progressPage->setIcon(icon);
    m_progressPage->setProgress(0);

    if (!m_frame)
        return;
    m_frame->pushPage(m_module, m_progressPage);
    lockWindow();
    m_frame->setBackButtonVisible(false);
    m_frame->setModuleSwitchEnabled(false);
}

bool OperationPages::setProgress(int percent, int remainSeconds)
{
    if (!m_progressPage)
        return false;
    m_progressPage->setRemainTime(remainSeconds);
    m_progressPage->setProgress(percent);
    return true;
}

void OperationPages::showResult(int operateType, bool success, const QString &resultText,
                                const QString &errorMsg, const QString &buttonText)
{
    unlockWindow();
    if (m_frame && isTopPage(m_progressPage))
        m_frame->popPage();

    if (m_resultPage) {
        m_resultPage->set(operateType, success, resultText, errorMsg, buttonText, false);
    } else {
        m_resultPage = new ResultWidgetV2(operateType, success, resultText, errorMsg, buttonText, false);
        connect(m_resultPage, &ResultWidgetV2::done, this, &OperationPages::resultDone);
        connect(m_resultPage, &ResultWidgetV2::viewBtnClicked, this, &OperationPages::resultViewClicked);
    }

    if (!m_frame)
        return;
    if (!isTopPage(m_resultPage))
        m_frame->pushPage(m_module, m_resultPage);
    m_frame->setBackButtonVisible(true);
    m_frame->setModuleSwitchEnabled(true);
}
