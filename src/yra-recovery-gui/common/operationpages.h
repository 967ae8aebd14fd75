#pragma once

#include <QObject>
#include <QPixmap>

class FrameProxyInterface;
class ModuleInterface;
class ProgressWidgetV2;
class ResultWidgetV2;

/**
 * The end of every operation a module of the running window starts: the
 * window lock while the daemon works, one progress page and one result page
 * per module, made on first use and reused by every later operation.
 *
 * A module makes one object with its frame and itself and calls it at the
 * moments its flow names:
 *
 *   m_pages = new OperationPages(m_frameProxy, this, this);
 *   connect(m_pages, &OperationPages::resultDone, this, &Module::onBackHome);
 *   m_pages->lockWindow();                  // before a check or a start call
 *   m_pages->showProgress(icon, tr("Backing up..."), tr("Time remaining: "), warning);
 *   m_pages->setProgress(percent, seconds); // each report of the operation
 *   m_pages->showResult(type, ok, text, error, tr("OK", "button"));
 *
 * The frame calls and their order:
 *  - lockWindow(): setMenuDisabled(true), setQuitMenuDisabled(true),
 *    setCloseEnabled(false); unlockWindow() the same with the opposite values.
 *    Neither touches the back button or the navigation list.
 *  - showProgress(): pushPage, the lock, setBackButtonVisible(false),
 *    setModuleSwitchEnabled(false).
 *  - showResult(): the unlock, popPage when the progress page is the top page,
 *    pushPage unless the result page is the top page already, then
 *    setBackButtonVisible(true) and setModuleSwitchEnabled(true).
 *  - restoreNavigation(): setBackButtonVisible(true),
 *    setModuleSwitchEnabled(true), setCloseEnabled(true).
 *
 * The frame shows only the top page of its stack (pushPage hides the page
 * beneath, popPage hides the page it takes off), so a page of this object
 * that is not hidden is the top page. That is how showResult() knows what to
 * replace: a failure reported before any progress page was pushed keeps the
 * page the user stood on beneath the result, and a second report of the same
 * end (progress 100, then the daemon's success) refreshes the one result page
 * instead of stacking it twice.
 *
 * The pages are made without a parent; the window's page area adopts them
 * when they are pushed. Everything runs on the GUI thread.
 */
class OperationPages : public QObject
{
    Q_OBJECT

public:
    /// @p frame and @p module must outlive this object; @p frame may be null
    /// (a module without a window shows nothing).
    OperationPages(FrameProxyInterface *frame, ModuleInterface *module, QObject *parent = nullptr);
    ~OperationPages() override;

    void lockWindow();
    void unlockWindow();
    /// Hands navigation back after a finished operation without a new page.
    void restoreNavigation();

    /// Shows the progress page at 0 with @p icon and the three texts.
    void showProgress(const QPixmap &icon, const QString &mainTitle, const QString &subTitle,
                      const QString &warning);
    /// Moves the progress page; false, changing nothing, when no progress
    /// page was ever made.
    bool setProgress(int percent, int remainSeconds);

    /// Shows the result page for @p operateType. Its view button and intro
    /// label are hidden again; a caller that wants them sets them on
    /// resultPage() afterwards.
    void showResult(int operateType, bool success, const QString &resultText, const QString &errorMsg,
                    const QString &buttonText);

    /// Null until first shown.
    ProgressWidgetV2 *progressPage() const { return m_progressPage; }
    ResultWidgetV2 *resultPage() const { return m_resultPage; }

Q_SIGNALS:
    /// The result page's main button ("OK") was pressed.
    void resultDone();
    /// The result page's view button was pressed.
    void resultViewClicked();

private:
    FrameProxyInterface *m_frame;
    ModuleInterface *m_module;
    ProgressWidgetV2 *m_progressPage = nullptr;
    ResultWidgetV2 *m_resultPage = nullptr;
};
