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
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * The classic restore module's page for choosing one of the user's data
 * backups: a table of them, oldest first, each row with a radio button,
 * and "Start Restore", which hands the chosen record to the module. The
 * module writes its messages (a task conflict) on the page's tips line.
 */
class UserDataRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UserDataRestoreWidget(QWidget *parent = nullptr);
    ~UserDataRestoreWidget() override;

    /// Replaces the rows by @p backupInfoList, sorted in place newest first
    /// and listed oldest first.
    void setData(QList<BackupInfo> &backupInfoList);
    /// Shows @p tips (hidden when empty), plain or in the warning style.
    void setTips(const QString &tips, bool plainStyle);
    void setTipsStyleSheet(const QString &styleSheet);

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
    QMap<QString, BackupInfo> m_backupInfoMap;
    QString m_selectedOperateID;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
};
