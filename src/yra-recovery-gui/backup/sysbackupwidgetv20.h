#pragma once

#include "errortype.h"

#include <QWidget>

class BaseTableTreeView;
class QAbstractButton;
class QButtonGroup;
class QModelIndex;
class QPushButton;
class RadioItem;
class TreeViewModel;

namespace Vekta {
namespace Widget {
class VFileChooserEdit;
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The V20 system backup page: the kind of backup ("System Backup" or "Full
 * Backup"), where it goes (a new directory, or over an earlier backup, whose
 * path is sent with "#" appended), "Back Up", and the reboot question once
 * the daemon has prepared the backup.
 *
 * The page only emits the user's requests; the module sends them and hands
 * the daemon's answers back through doSuccess(), resetBackupState() and
 * showBackupError(). While a request runs the page shows its loading
 * indicator in place of "Back Up".
 */
class SysBackupWidgetV20 : public QWidget
{
    Q_OBJECT

public:
    explicit SysBackupWidgetV20(QWidget *parent = nullptr);

    void setTips(const QString &text);
    void setTipsVisible(bool visible);
    /// "Back Up" and the four choices.
    void setControlsEnabled(bool enabled);
    /// Asks whether to reboot now: emits requestReboot() on "Reboot and
    /// Backup", cancelBackup() on any other answer.
    void doSuccess();
    /// Back to "Back Up" after a cancellation: tip cleared, loading hidden.
    void resetBackupState();
    /// Back to "Back Up" with the message for the daemon's @p retCode.
    void showBackupError(int retCode);
    /// Back to "Back Up" with @p text: why a request did not get through,
    /// or the daemon's own words on a cancellation it could not carry out.
    void showBackupFailure(const QString &text);

Q_SIGNALS:
    void requestSetManualBackupDirectory(const QString &path);
    void requestSetSystemBackupDirectory(const QString &path);
    void requestTreeViewListItem(TreeViewModel *model);
    void cancelBackup();
    void requestReboot();

public Q_SLOTS:
    void onBackupButtonVisibleChanged(bool value);
    void onManualBackupErrorTypeChanged(ErrorType type);
    /// The cancel-and-reboot question: "Reboot and Backup" reboots at once,
    /// any other answer cancels the prepared backup through the privileged
    /// helper.
    void onCancelBackup();
    void onChoose(int code);
    void backup();
    void onBackupTypeButtonGroupToggled(QAbstractButton *button, bool checked);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUI();
    void initLayout();
    void initConnect();
    void initLoadingWidget();
    void updateColumnWidth();
    void loadBackupFileList();
    void onSavingMethodToggled(QAbstractButton *button, bool checked);
    void onRowClicked(const QModelIndex &index);
    void setIncrementalContent(QWidget *content);
    void updateBackupButtonFromChooser();

    int m_backupType = 1;
    int m_savingMethod = 0;
    Vekta::Widget::VFileChooserEdit *m_directoryChooser = nullptr;
    Vekta::Widget::VTipLabel *m_tipsLabel = nullptr;
    QPushButton *m_backupBtn = nullptr;
    QWidget *m_loadingWidget = nullptr;
    RadioItem *m_systemBackupItem = nullptr;
    RadioItem *m_fullBackupItem = nullptr;
    RadioItem *m_newBackupItem = nullptr;
    RadioItem *m_incrementalBackupItem = nullptr;
    BaseTableTreeView *m_treeView = nullptr;
    TreeViewModel *m_model = nullptr;
    QWidget *m_emptyContentWidget = nullptr;
    QWidget *m_treeViewWidget = nullptr;
    QButtonGroup *m_backupTypeGroup = nullptr;
    QButtonGroup *m_savingMethodGroup = nullptr;
    QWidget *m_backupTypeWidget = nullptr;
    QWidget *m_settingsGroup = nullptr;
};
