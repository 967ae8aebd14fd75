#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
class RadioItem;

namespace Vekta {
namespace Widget {
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The V20 reset to factory settings: whether the initial image exists,
 * keep or drop the personal files, "Start Restore" with its confirmation,
 * then the reboot question or the error text of the daemon's answer.
 *
 * The page emits the confirmed choice; the module sends the request and
 * hands the answer back through doSuccess(), showError() and
 * onCancelSuccess(). While a request runs the page shows its loading
 * indicator in place of "Start Restore".
 */
class InitializeRestoreZem : public QWidget
{
    Q_OBJECT

public:
    explicit InitializeRestoreZem(QWidget *parent = nullptr);

    /// The keep option, "Start Restore" and the description together.
    void setOptionsEnabled(bool enabled);
    void setLockTips(const QString &tips);
    void setTipsVisible(bool visible);
    /// Asks whether to reboot now: reboots on "Reboot and Restore", emits
    /// cancelInitRestore() on any other answer.
    void doSuccess();
    /// Back to "Start Restore" with the message for the daemon's @p retCode.
    void showError(int retCode);
    /// Back to the start button with @p text: why a request did not get
    /// through, or the daemon's own words on a cancellation it could not
    /// carry out.
    void showFailure(const QString &text);
    /// Back to "Start Restore" after a cancellation.
    void onCancelSuccess();

Q_SIGNALS:
    /// @p formatData is true when the personal files are not kept.
    void initializeRestoreV20Clicked(bool formatData);
    void cancelInitRestore();

public Q_SLOTS:
    void startRestore();

private:
    void initUI();
    void initLayout();
    bool confirmReset(bool keep);
    static bool hasInitialImage();

    QLabel *m_titleLabel = nullptr;
    QLabel *m_imageLabel = nullptr;
    RadioItem *m_keepItem = nullptr;
    Vekta::Widget::VTipLabel *m_descriptionLabel = nullptr;
    QWidget *m_loadingWidget = nullptr;
    Vekta::Widget::VTipLabel *m_tipsLabel = nullptr;
    QPushButton *m_startButton = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_status = 0;
    bool m_hasInitialImage = false;
};
