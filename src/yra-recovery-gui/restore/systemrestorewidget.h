#pragma once

#include "backupinfo.h"

#include <QMap>
#include <QWidget>

class BaseTableView;
class QModelIndex;
class QPushButton;
class QStandardItemModel;

namespace Vekta {
namespace Widget {
class VLabel;
class VSpinner;
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * The classic restore module's page for choosing a system backup: a table
 * of the backups, oldest first, each row with a radio button, and "Start
 * Restore", which hands the chosen record to the module. While the module
 * prepares the restore it writes on the page's tips line and turns its
 * spinner. The page talks to no daemon.
 */
class SystemRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SystemRestoreWidget(QWidget *parent = nullptr);
    ~SystemRestoreWidget() override;

    /// Replaces the rows by @p backupInfoList, sorted in place newest first
    /// and listed oldest first; the initial backup of an atomic-update
    /// system is left out.
    void setData(QList<BackupInfo> &backupInfoList);
    void setTips(const QString &tips);
    void setTipsStyleSheet(const QString &styleSheet);
    /// The spinner turns and both buttons wait; stopSpinner() frees them.
    void startSpinner();
    void stopSpinner();

Q_SIGNALS:
    void cancel();
    /// A copy of the chosen record, which lives as long as the emission.
    void start(const BackupInfo &backupInfo);

public Q_SLOTS:
    void onThemeChange();
    void onBackupFileChanged(const QModelIndex &index);
    void onRadioClicked(bool checked);

private:
    void initUI();
    void initTableView();
    void onStart();

    BaseTableView *m_tableView = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    Vekta::Widget::VSuggestButton *m_startBtn = nullptr;
    QStandardItemModel *m_model = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
    QMap<QString, BackupInfo> m_backupInfoMap;
    QString m_selectedOperateID;
};
