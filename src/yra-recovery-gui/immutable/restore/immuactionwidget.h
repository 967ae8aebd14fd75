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
 * The "Action" cell of a row of the restore table: the Restore and Delete
 * buttons of one backup and, while it is being deleted, a spinner.
 *
 * A press asks polkit for the action the kind of backup needs, then
 * confirms (system restore) or checks the free space of /home (data
 * restore), and emits the row's record; the restore page relays it to the
 * module. One flag for the whole process keeps every row inert while a
 * deletion runs; the page clears it when the deletion has ended.
 */
class ImmuActionWidget : public QWidget
{
    Q_OBJECT

public:
    /// Set while a row's deletion runs: no row restores or deletes then.
    static bool s_deleteRunning;

    /// Whether a data backup of @p size bytes (0: size unknown) may be
    /// restored into a volume with @p available bytes free (negative: the
    /// volume could not be read).
    static bool hasRoomForDataRestore(quint64 size, qint64 available);

    explicit ImmuActionWidget(QWidget *parent = nullptr);
    ~ImmuActionWidget() override;

    void setBackupInfo(const BackupInfo &backupInfo);
    int getOperateType() const;
    void setRestoreBtnVisible(bool visible);
    void setDeleteBtnVisible(bool visible);
    void setSpinnerVisible(bool visible);
    void stopSpinner();

Q_SIGNALS:
    void deleteBackupInfo(BackupInfo backupInfo);
    void immuSystemRestoreClicked(BackupInfo backupInfo);
    void immuDataRestoreClicked(BackupInfo backupInfo);

public Q_SLOTS:
    void onRestore();
    void onDelete();
    void doAdminAuthorityTask(bool result, int type);
    void doCommonAuthorityTask(bool result, int type);
    void onThemeChange(Vekta::Gui::VGuiApplicationHelper::ColorType themeType);

private:
    void makeSpinner();
    void requestAdminAuthority(int type);
    void requestCommonUserAuthority(int type);
    void startDelete(bool hideRestore);
    void confirmSystemRestore();
    void checkSpaceForDataRestore();

    QPushButton *m_restoreButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    AuthorityUtils *m_adminAuthority = nullptr;
    AuthorityUtils *m_commonUserAuthority = nullptr;
    BackupInfo m_backupInfo;
    Vekta::Gui::VGuiApplicationHelper *m_guiHelper = nullptr;
};
