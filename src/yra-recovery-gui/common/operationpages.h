#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class FrameProxyInterface;
class ModuleInterface;
class ProgressWidget;
class ProgressWidgetV2;
class ResultWidget;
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
 * The running window's modules show the current pages (ProgressWidgetV2,
 * ResultWidgetV2); the classic window's modules pass Style::Classic and get
 * the classic ones (ProgressWidget with its water animation, ResultWidget
 * without an operation type). Both go through the same steps above; the
 * classic modules also show refusals with showRefusal().
 *
 * The pages are made without a parent; the window's page area adopts them
 * when they are pushed. The classic window may delete a top page
 * (popAndDeletePage); a deleted page is forgotten here and made anew on its
 * next use. Everything runs on the GUI thread.
 */
class OperationPages : public QObject
{
    Q_OBJECT

public:
    enum class Style { Running, Classic };

    /// @p frame and @p module must outlive this object; @p frame may be null
    /// (a module without a window shows nothing).
    OperationPages(FrameProxyInterface *frame, ModuleInterface *module, QObject *parent = nullptr,
                   Style style = Style::Running);
    ~OperationPages() override;

    void lockWindow();
    void unlockWindow();
    /// Hands navigation back after a finished operation without a new page.
    void restoreNavigation();
    /// Takes navigation and the close function away while the daemon
    /// prepares an operation on the page the user stands on:
    /// setBackButtonVisible(false), setModuleSwitchEnabled(false),
    /// setCloseEnabled(false).
    void holdNavigation();

    /// Shows the progress page at 0 with @p icon and the three texts. The
    /// classic page has no icon and starts its animation instead.
    void showProgress(const QPixmap &icon, const QString &mainTitle, const QString &subTitle,
                      const QString &warning);
    void showProgress(const QString &mainTitle, const QString &subTitle, const QString &warning);
    /// Moves the progress page; false, changing nothing, when no progress
    /// page was ever made.
    bool setProgress(int percent, int remainSeconds);

    /// Shows the result page for @p operateType. Its view button and intro
    /// label are hidden again; a caller that wants them sets them on
    /// resultPage() afterwards.
    /// The classic result page has no operation type and ignores it.
    void showResult(int operateType, bool success, const QString &resultText, const QString &errorMsg,
                    const QString &buttonText);

    /// Why an operation may not start, on the result page without its icon
    /// and with an empty error text: pushed over the page the user stood on
    /// (nothing is popped), navigation and the close function handed back.
    void showRefusal(const QString &text, const QString &buttonText);

    /// Null until first shown, and null for the other style.
    ProgressWidgetV2 *progressPage() const;
    ResultWidgetV2 *resultPage() const;
    ProgressWidget *classicProgressPage() const;
    ResultWidget *classicResultPage() const;

Q_SIGNALS:
    /// The result page's main button ("OK") was pressed.
    void resultDone();
    /// The result page's view button was pressed.
    void resultViewClicked();

private:
    void pushProgressPage();
    /// Makes the result page or refreshes it with the five values.
    void setResultPage(int operateType, bool success, const QString &resultText, const QString &errorMsg,
                       const QString &buttonText, bool hideIcon);
    void pushResultPage();

    FrameProxyInterface *m_frame;
    ModuleInterface *m_module;
    Style m_style;
    QPointer<QWidget> m_progressPage;
    QPointer<QWidget> m_resultPage;
};
