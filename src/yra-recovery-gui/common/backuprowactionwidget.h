#pragma once

#include "backupinfo.h"
#include "vguiapplicationhelper.h"

#include <QWidget>

class AuthorityUtils;
class QPushButton;

namespace Vekta {
namespace Widget {
class VSpinner;
}
}

/**
 * What the "Action" cells of the backup tables have in common: the row's
 * backup record, its delete button, the spinner that turns in the button's
 * place while the backup is being deleted, and the polkit requests of a
 * deletion.
 *
 * A press on Delete asks polkit for the action the kind of backup needs;
 * once it is granted, the cell sets its class's deletion-running flag, hides
 * the button, turns the spinner and emits deleteBackupInfo() with the
 * record. While the flag is set the button does nothing; the table clears
 * the flag when the deletion has ended.
 *
 * A cell class hands its own process-wide flag to the constructor, makes
 * the delete button (makeDeleteButton()) in its place among its other
 * controls, which is its place in the keyboard's order, and gives it its
 * tool tip in its own translation context; its spinner comes last, made at
 * once (makeSpinner()) or when it is first shown. A cell that asks polkit for
 * more than deletions overrides the two answer slots and passes on what it
 * does not handle itself.
 */
class BackupRowActionWidget : public QWidget
{
    Q_OBJECT

public:
    ~BackupRowActionWidget() override;

    void setBackupInfo(const BackupInfo &backupInfo);
    void setDeleteBtnVisible(bool visible);
    /// Makes the spinner the first time it is to be shown.
    void setSpinnerVisible(bool visible);
    void stopSpinner();

Q_SIGNALS:
    void deleteBackupInfo(BackupInfo backupInfo);

public Q_SLOTS:
    void onDelete();
    /// A granted deletion of a system backup (10, 11) starts it.
    virtual void doAdminAuthorityTask(bool result, int type);
    /// A granted deletion of a data backup (7) starts it.
    virtual void doCommonAuthorityTask(bool result, int type);
    void onThemeChange(Vekta::Gui::VGuiApplicationHelper::ColorType themeType);

protected:
    /// The polkit requests of a deletion; the answer carries the type back.
    enum DeleteAuthority {
        DeleteDataBackupAuth = 7,
        DeleteImmutableSystemBackupAuth = 10,
        DeleteSystemBackupAuth = 11,
    };

    /// @p deleteRunning is the cell class's flag, shared by all its rows.
    BackupRowActionWidget(bool &deleteRunning, QWidget *parent);

    /// The delete button, its picture following the theme; not yet laid out.
    void makeDeleteButton();
    /// The spinner, 24 x 24 and hidden, last in the cell's layout.
    void makeSpinner();
    /// Ask the cell's own administrator or ordinary-user AuthorityUtils,
    /// made on first use; the answer comes to the matching slot above.
    /// While a request of the cell waits for polkit, a press asks nothing,
    /// so that the cell acts once.
    void requestAdminAuthority(int type);
    void requestCommonUserAuthority(int type);
    /// Sets the flag, hides the delete button, turns the spinner and emits
    /// the record.
    void startDelete();

    QPushButton *m_deleteBtn = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    BackupInfo m_backupInfo;

private:
    bool isAskingAuthority() const;

    bool &m_deleteRunning;
    AuthorityUtils *m_adminAuthorityUtils = nullptr;
    AuthorityUtils *m_commonAuthorityUtils = nullptr;
};
