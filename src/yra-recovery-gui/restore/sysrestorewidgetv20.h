#pragma once

#include "errortype.h"

#include <QWidget>

class BaseTableTreeView;
class QCheckBox;
class QModelIndex;
class QPushButton;
class RadioItem;
class SettingsGroup;
class TreeViewModel;

namespace Vekta {
namespace Widget {
class VFileChooserEdit;
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The V20 system restore page: restore from a directory that holds a V20
 * image file ("*.zem"), or from a restore point recorded on the backup
 * partitions; "Restore Now", then the reboot question once the daemon has
 * prepared the restore.
 *
 * The page emits the user's request with the backup directory (for a
 * restore point, the directory of the row with the check mark); the module
 * sends it and hands the daemon's answer back through doSuccess(),
 * showError(), showFailure() and onCancelSuccess().
 */
class SysRestoreWidgetV20 : public QWidget
{
    Q_OBJECT

public:
    explicit SysRestoreWidgetV20(QWidget *parent = nullptr);

    /// "Restore Now" and the three options.
    void setOptionsEnabled(bool enabled);
    void setLockTips(const QString &tips);
    void setTipsVisible(bool visible);
    /// The directory chooser back to directory mode and empty.
    void resetChooser();
    /// Asks whether to reboot now: reboots on "Reboot and Restore", emits
    /// cancelRestore() on any other answer.
    void doSuccess();
    /// Back to "Restore Now" after a cancellation.
    void onCancelSuccess();
    /// Reloads the restore points when that option is chosen.
    void refreshRestorePoints();
    /// Back to "Restore Now" with the message for the daemon's @p retCode.
    void showError(int retCode);
    /// Back to the start button with @p text: why a request did not get
    /// through, or the daemon's own words on a cancellation it could not
    /// carry out.
    void showFailure(const QString &text);

Q_SIGNALS:
    void requestSystemRestore(bool formatData);
    void requestManualRestore(const QString &directory);
    void cancelRestore();

public Q_SLOTS:
    void onSystemRestoreItemVisibelChanged(bool value);
    void onRestoreButtonVisibleChanged(bool value);
    void onManualRestoreErrorChanged(ErrorType errorType);
    void onItemChecked();
    void restore();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUI();
    void initLayout();
    void initConnect();
    void initLoadingWidget();
    /// Would offer the reset to factory settings as a third option.
    void initFactoryItem();
    void adjustColumnWidth();
    void loadRestorePoints();
    void onPointClicked(const QModelIndex &index);
    void setPointContent(QWidget *content);
    void startBusy();
    /// The directory of the restore point in @p row ("Backup File").
    QString pointDirectory(int row) const;
    static bool hasZemFile(const QString &dir);

    QCheckBox *m_keepCheckBox = nullptr;
    Vekta::Widget::VFileChooserEdit *m_directoryChooser = nullptr;
    Vekta::Widget::VTipLabel *m_tipsLabel = nullptr;
    QPushButton *m_restoreButton = nullptr;
    RadioItem *m_factoryItem = nullptr;
    RadioItem *m_backupFileItem = nullptr;
    RadioItem *m_restorePointItem = nullptr;
    QWidget *m_loadingWidget = nullptr;
    BaseTableTreeView *m_pointView = nullptr;
    TreeViewModel *m_pointModel = nullptr;
    SettingsGroup *m_optionGroup = nullptr;
    int m_status = 5;
    QWidget *m_emptyHolder = nullptr;
    QWidget *m_listHolder = nullptr;
};
