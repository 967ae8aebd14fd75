#pragma once

#include "backupchoicewidget.h"

namespace Vekta {
namespace Widget {
class VLabel;
class VSpinner;
} // namespace Widget
} // namespace Vekta

/**
 * The classic restore module's page for choosing a system backup: a table
 * of the backups, oldest first, each row with a radio button, and "Start
 * Restore", which hands the chosen record to the module. While the module
 * prepares the restore it writes on the page's tips line and turns its
 * spinner. The page talks to no daemon.
 */
class SystemRestoreWidget : public BackupChoiceWidget
{
    Q_OBJECT

public:
    explicit SystemRestoreWidget(QWidget *parent = nullptr);

    /// Replaces the rows by @p backupInfoList, sorted in place newest first
    /// and listed oldest first; the initial backup of an atomic-update
    /// system is left out.
    void setData(QList<BackupInfo> &backupInfoList);
    void setTips(const QString &tips);
    void setTipsStyleSheet(const QString &styleSheet);
    /// The spinner turns and both buttons wait; stopSpinner() frees them.
    void startSpinner();
    void stopSpinner();

private:
    void initUI();
    void initTableView();

    Vekta::Widget::VSpinner *m_spinner = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
};
