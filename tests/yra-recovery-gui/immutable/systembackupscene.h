#pragma once

#include "daemonsignalcounter.h"
#include "mainwindowsnipe.h"
#include "shellscene.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

#include <memory>

class QPushButton;

/**
 * The running window on the test machine of ShellScene, with the polkit
 * simulator granting the administrator action and an immutable system, for
 * walking the backup module's roads as a user does.
 *
 *   SystemBackupScene scene;
 *   scene.shell.answer("GetPartition", SystemBackupScene::partition(5 * GiB, 2 * GiB));
 *   QVERIFY(scene.start());
 *   scene.click(scene.startPageCard(0));
 *   scene.click(scene.button("yraBackup_Next"));
 */
class SystemBackupScene
{
public:
    static constexpr quint64 GiB = 1073741824;

    SystemBackupScene();
    ~SystemBackupScene();

    /// Starts both simulators and opens the window; module set-up has run
    /// when it returns true. Called again, it closes the window, gives the
    /// running simulators their scripts afresh with empty call logs, and
    /// opens a new window: a test can keep one scene for all its cases.
    bool start(bool adminGranted = true);

    /// GetPartition's answer for a partition of @p size bytes with @p free.
    static QJsonObject partition(quint64 size, quint64 free);

    /// The page on top of the window's stack.
    QWidget *pageOnShow() const;
    QString pageName() const;
    /// The widget of the window named @p accessibleName.
    QWidget *named(const QString &accessibleName) const;
    QPushButton *button(const QString &accessibleName) const;
    QString labelText(const QString &accessibleName) const;
    /// The start page's card of @p row.
    QWidget *startPageCard(int row) const;
    void click(QWidget *widget) const;

    /// Card, Next and the grant: returns once the system backup page shows.
    bool openSystemBackupPage();
    /// "Start Backup" with @p note; returns the space check's request as the
    /// daemon recorded it, or an empty array when none came.
    QJsonArray startBackup(const QString &note);
    /// The daemon reports on the space check of @p operateID.
    bool reportCheckSpace(const QString &operateID, int errCode, int recoveryType = 5, int operateType = 6);
    bool emitReport(const QString &signal, const QJsonObject &report);

    /// Menus, quit entry and closing disabled.
    bool windowLocked() const;
    bool navigationEnabled() const;
    bool backButtonVisible() const;

    ShellScene shell;
    SimProcess polkit;
    DaemonSignalCounter signalsReceived;
    std::unique_ptr<MainWindowSnipe> window;

private:
    bool m_listening = false;
};
