#pragma once

#include <QString>

class ModuleInterface;
class QObject;
class QWidget;

/**
 * What a window offers the modules it hosts: a stack of pages with a back
 * button, the locks that keep the user from switching modules, using the
 * menu or closing the window while an operation runs, the window's dialogs,
 * and the two UUIDs that the window learnt from the backup daemon at
 * start-up. The window is a VMainWindow first and this interface second.
 */
class FrameProxyInterface
{
public:
    virtual ~FrameProxyInterface() {}

    /// Puts @p page on top of the stack without showing it.
    virtual void appendPage(ModuleInterface *module, QWidget *page) = 0;
    virtual void popPage() = 0;
    virtual void popAllPages() = 0;
    /// Takes the top page off and deletes it later; the module must forget it.
    virtual void popAndDeletePage() = 0;
    virtual void goBack() = 0;
    virtual void backToFirstPage() = 0;
    virtual void setBackButtonVisible(bool visible) = 0;
    virtual void setModuleSwitchEnabled(bool enabled) = 0;
    /// Nothing calls it; it keeps its place among the window's operations.
    virtual void emptyHook() = 0;
    /// Hides the top page and shows @p page on top of the stack, focused.
    virtual void pushPage(ModuleInterface *module, QWidget *page) = 0;
    /// Nothing calls it; it keeps its place among the window's operations.
    virtual QObject *emptyQuery() = 0;
    virtual void setMenuDisabled(bool disabled) = 0;
    virtual void setQuitMenuDisabled(bool disabled) = 0;
    /// Enables the first menu entry whose text is exactly @p text.
    virtual void setMenuActionEnabled(const QString &text, bool enabled) = 0;
    virtual void setCloseEnabled(bool enabled) = 0;
    virtual void showSettingDialog() = 0;
    virtual void showLogDialog() = 0;
    virtual void showBackupFileManagerDialog() = 0;

    /// The UUID of the root file system, as the daemon named it at start-up.
    virtual QString rootUUID() { return m_rootUUID; }
    /// The UUID of the backup device, as the daemon named it at start-up.
    virtual QString backupDeviceUUID() { return m_backupDeviceUUID; }

protected:
    QString m_rootUUID;
    QString m_backupDeviceUUID;
};
