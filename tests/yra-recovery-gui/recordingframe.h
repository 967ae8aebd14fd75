/*
 * Stands in for a module's window: it keeps a page stack in which only the top page is shown, and
 * it records every frame call as a short line of text. Tests read those lines with takeCalls() and
 * read the visible page with topPage() or topPageName(). Pages are held through QPointer, so a
 * page deleted elsewhere stays in the stack as a null entry, and the show and hide steps skip it.
 * pushPage hides the old top page, while appendPage only adds the page to the stack. Bool
 * arguments are written as 1 or 0, as the lock lists at the end show.
 */
#pragma once

// A frame for testing a module without its window: it keeps a page stack as
// the windows do (only the top page is shown) and records every call it gets
// as a short text, so that a test can compare the order of the window lock,
// the navigation switches and the pages.

#include "frameproxyinterface.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <utility>

class RecordingFrame : public FrameProxyInterface
{
public:
    void appendPage(ModuleInterface *, QWidget *page) override
    {
        stack.append(page);
        calls << QStringLiteral("append %1").arg(page->accessibleName());
    }
    // The old top page is hidden before the new one is shown, so only one page of the stack is
    // visible at a time.
    void pushPage(ModuleInterface *, QWidget *page) override
    {
        if (!stack.isEmpty() && stack.last())
            stack.last()->hide();
        stack.append(page);
        page->show();
        calls << QStringLiteral("push %1").arg(page->accessibleName());
    }
    // Hides and removes the top page but, unlike goBack, does not show the page beneath it. On an
    // empty stack only the call is recorded.
    void popPage() override
    {
        hideTop();
        calls << QStringLiteral("pop");
    }
    void popAllPages() override
    {
        while (!stack.isEmpty())
            hideTop();
        calls << QStringLiteral("pop all");
    }
    // deleteLater delays the deletion until the event loop runs again; after that, the QPointer
    // entries for the page read null.
    void popAndDeletePage() override
    {
        if (!stack.isEmpty()) {
            if (QWidget *page = stack.takeLast())
                page->deleteLater();
            showTop();
        }
        calls << QStringLiteral("pop and delete");
    }
    void goBack() override
    {
        hideTop();
        showTop();
        calls << QStringLiteral("back");
    }
    // Removes pages from the top until only the bottom page is left, then shows that page. On an
    // empty stack nothing is shown.
    void backToFirstPage() override
    {
        while (stack.size() > 1)
            hideTop();
        showTop();
        calls << QStringLiteral("home");
    }
    void setBackButtonVisible(bool visible) override { calls << QStringLiteral("back %1").arg(visible); }
    void setModuleSwitchEnabled(bool enabled) override { calls << QStringLiteral("switch %1").arg(enabled); }
    void emptyHook() override {}
    QObject *emptyQuery() override { return nullptr; }
    void setMenuDisabled(bool disabled) override { calls << QStringLiteral("menu off %1").arg(disabled); }
    void setQuitMenuDisabled(bool disabled) override { calls << QStringLiteral("quit off %1").arg(disabled); }
    void setMenuActionEnabled(const QString &text, bool enabled) override
    {
        calls << QStringLiteral("action %1 %2").arg(text).arg(enabled);
    }
    void setCloseEnabled(bool enabled) override { calls << QStringLiteral("close %1").arg(enabled); }
    void showSettingDialog() override { calls << QStringLiteral("setting dialog"); }
    void showLogDialog() override { calls << QStringLiteral("log dialog"); }
    void showBackupFileManagerDialog() override { calls << QStringLiteral("backup files dialog"); }

    void setUUIDs(const QString &rootUUID, const QString &backupDeviceUUID)
    {
        m_rootUUID = rootUUID;
        m_backupDeviceUUID = backupDeviceUUID;
    }

    // Hands back the calls recorded so far and clears the list, so each later check sees only what
    // happened after this call.
    QStringList takeCalls() { return std::exchange(calls, {}); }
    // Returns nullptr on an empty stack, and also when the top page has been deleted.
    QWidget *topPage() const { return stack.isEmpty() ? nullptr : stack.last().data(); }
    QString topPageName() const { return topPage() ? topPage()->accessibleName() : QString(); }

    // Public so that tests can walk the stack and free the pages the frame still holds.
    QList<QPointer<QWidget>> stack;
    QStringList calls;

private:
    // Removes the top entry even when its page is already gone; only live pages are hidden.
    void hideTop()
    {
        if (stack.isEmpty())
            return;
        if (QWidget *page = stack.takeLast())
            page->hide();
    }
    void showTop()
    {
        if (!stack.isEmpty() && stack.last())
            stack.last()->show();
    }
};

// What the window lock and its release look like among the calls.
inline const QStringList FrameLock{"menu off 1", "quit off 1", "close 0"};
// Tests compare slices of takeCalls() against these three lines, in this order.
inline const QStringList FrameUnlock{"menu off 0", "quit off 0", "close 1"};
