#pragma once

#include "backupchoicewidget.h"

namespace Vekta {
namespace Widget {
class VLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The classic restore module's page for choosing one of the user's data
 * backups: a table of them, oldest first, each row with a radio button,
 * and "Start Restore", which hands the chosen record to the module. The
 * module writes its messages (a task conflict) on the page's tips line.
 */
class UserDataRestoreWidget : public BackupChoiceWidget
{
    Q_OBJECT

public:
    explicit UserDataRestoreWidget(QWidget *parent = nullptr);

    /// Replaces the rows by @p backupInfoList, sorted in place newest first
    /// and listed oldest first.
    void setData(QList<BackupInfo> &backupInfoList);
    /// Shows @p tips (hidden when empty), plain or in the warning style.
    void setTips(const QString &tips, bool plainStyle);
    void setTipsStyleSheet(const QString &styleSheet);

public Q_SLOTS:
    /// An invalid index selects nothing; a selection is logged.
    void onBackupFileChanged(const QModelIndex &index) override;

private:
    void initUI();
    void initTableView();

    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
};
