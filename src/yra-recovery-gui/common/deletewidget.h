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
 * The "Action" cell of a row of the backup-file manager: the delete button
 * of one backup and, while it is being deleted, a spinner in its place.
 *
 * A press asks polkit for the action the kind of backup needs and, once it
 * is granted, emits the row's record. One flag for the whole process keeps
 * every row inert while a deletion runs; the dialog clears it when the
 * deletion has ended.
 */
class DeleteWidget : public QWidget
{
    Q_OBJECT

public:
    /// Set while a row's deletion runs: no row starts another one then.
    static bool s_deleteRunning;

    explicit DeleteWidget(QWidget *parent = nullptr);
    ~DeleteWidget() override;

    void setBackupInfo(const BackupInfo &backupInfo);
    void setDeleteBtnVisible(bool visible);
    void setSpinnerVisible(bool visible);
    void stopSpinner();

Q_SIGNALS:
    void deleteBackupInfo(BackupInfo backupInfo);

public Q_SLOTS:
    void onDelete();
    void doAdminAuthorityTask(bool result, int type);
    void doCommonAuthorityTask(bool result, int type);
    void onThemeChange(Vekta::Gui::VGuiApplicationHelper::ColorType themeType);

private:
    void requestAdminAuthority(int type);
    void requestCommonUserAuthority(int type);
    void startDelete();

    QPushButton *m_deleteBtn = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    AuthorityUtils *m_adminAuthorityUtils = nullptr;
    AuthorityUtils *m_commonAuthorityUtils = nullptr;
    BackupInfo m_backupInfo;
};
