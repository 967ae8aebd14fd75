#pragma once

#include "vguiapplicationhelper.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Vekta {
namespace Widget {
class VSpinner;
class VSuggestButton;
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The page on which the user chooses the directory for a system clone image
 * and starts it. It refuses a directory on a file system the clone cannot
 * be written to, asks its module for the daemon's space check
 * (checkSpaceSignal), and hands the location on when Create is pressed
 * (startMakeBtnSignal).
 *
 * The page talks to no daemon: the location it shows is the one the module
 * sets from the daemon's answer, and the module fills its tip line.
 */
class AdvancedGhostWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AdvancedGhostWidget(QWidget *parent = nullptr);

    /// Shows "Storage location: <path>", cut in the middle to the label's
    /// width; an empty path hides it.
    void setLocation(const QString &path);
    /// The path shown by setLocation(), whole also when the label cuts it.
    QString location() const;
    /// The tip line: @p plain in the default style, else in red; hidden
    /// while empty.
    void setTips(const QString &text, bool plain);
    /// While busy the spinner turns and neither button can be pressed.
    void setBusy(bool busy);
    void setButtonsEnabled(bool enabled);
    /// setTips(), the end of the busy state, and Create enabled exactly
    /// when a location is shown.
    void showTips(const QString &text, bool plain);

Q_SIGNALS:
    void checkSpaceSignal(const QString &selectDir);
    void cancelBtnSignal();
    void startMakeBtnSignal(const QString &selectDir);

public Q_SLOTS:
    void startMakeBtnClicked();
    void selectPathBtnClicked();
    void onThemeChange();

private:
    void initUI();
    void initConnect();
    QString locationPrefix() const;

    Vekta::Gui::VGuiApplicationHelper *m_guiHelper = nullptr;
    QLabel *m_titleLabel = nullptr;
    Vekta::Widget::VTipLabel *m_subTitleLabel = nullptr;
    QLabel *m_locationLabel = nullptr;
    QLabel *m_tipsLabel = nullptr;
    QPushButton *m_selectPathBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    Vekta::Widget::VSuggestButton *m_createBtn = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
};
