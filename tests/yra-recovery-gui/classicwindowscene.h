#pragma once

#include "daemonsignalcounter.h"
#include "mainwindow.h"
#include "shellscene.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>

class QPushButton;

/**
 * The classic window on a classic release (not immutable, MajorVersion 23)
 * of the test machine of ShellScene, with the polkit simulator granting the
 * administrator action, for walking the classic window's roads as a user
 * does. The simulators start once; each window starts from a fresh call log.
 *
 *   ClassicWindowScene scene;
 *   QVERIFY(scene.startSimulators());
 *   QVERIFY(scene.openWindow());
 *   scene.click(scene.switchButton("yra-recovery-gui-Restore"));
 *   QCOMPARE(scene.pageName(), "...");
 *
 * Dialogs that the window runs modally are answered through
 * YRA_TEST_DIALOG_ANSWERS (setDialogAnswers()).
 */
class ClassicWindowScene
{
public:
    static inline const QString OtherPartitionUuid = QStringLiteral("uuid-usb");

    ClassicWindowScene();
    ~ClassicWindowScene();

    /// Starts the daemon's and polkit's simulators on the scene's scripts.
    bool startSimulators(bool adminGranted = true);
    /// Writes the machine's edition and clone policy, clears the daemon's
    /// call log and script changes, changes its answers by @p methods (member
    /// to answer) and opens a new window; true once module set-up has run.
    bool openWindow(const QJsonObject &methods = QJsonObject());
    void closeWindow();

    /// The community edition (EditionType 3) and the clone-only policy
    /// (ghost_policy 5), read by the next window.
    bool communityEdition = false;
    bool cloneOnly = false;
    /// Lines of the settings file's "layout" group ("ui_layout_restore=2002"),
    /// read by the next window.
    QStringList layoutSettings;

    /// Dialog name to the index of the button its exec() returns.
    static void setDialogAnswers(const QJsonObject &answers);

    /// The page on top of the window's stack, and its accessible name.
    QWidget *pageOnShow() const;
    QString pageName() const;
    /// The widget of the window or of one of the top-level windows (the
    /// dialogs) named @p accessibleName.
    QWidget *named(const QString &accessibleName) const;
    QPushButton *button(const QString &accessibleName) const;
    void click(QWidget *widget) const;

    /// The backup-file manager, once the window made it.
    QWidget *backupFileManager() const;
    /// Shows the manager's list of @p kind (0 system, 1 data, 2 clone
    /// images) and presses the delete button of its row @p row; true once
    /// the window has handled the deletion the button asked for.
    bool deleteBackupRow(int kind, int row);

    /// The module switch's buttons: by accessible name, and their names in
    /// order; the checked one's name, empty when none is checked.
    QAbstractButton *switchButton(const QString &accessibleName) const;
    QStringList switchButtonNames() const;
    QString checkedSwitchButton() const;
    /// Whether the back button shows (a module may have disabled it).
    bool backButtonVisible() const;

    /// The daemon's calls of @p member since the window opened.
    QJsonArray calls(const QString &member = QString());
    /// The daemon sends @p signal with @p report; true once it arrived here.
    bool emitReport(const QString &signal, const QJsonObject &report);

    ShellScene shell;
    SimProcess polkit;
    DaemonSignalCounter signalsReceived;
    std::unique_ptr<MainWindow> window;
};
