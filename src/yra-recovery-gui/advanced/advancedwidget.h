#pragma once

#include "vguiapplicationhelper.h"

#include <QWidget>

class AuthorityUtils;
class HelpDialog;
class ItemFrame;
class QLabel;
class QPushButton;

/**
 * The start page of the advanced module: one card, "System Clone", and
 * Next, as a row or as a card with a help icon, as the settings file says.
 *
 * Next refuses cloning where it cannot work (no full-disk install, the
 * community edition, an encrypted or LVM system disk) with a warning
 * dialog, and otherwise asks for the administrator's authorisation; a grant
 * emits showGhostWidgetSignal().
 */
class AdvancedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AdvancedWidget(QWidget *parent = nullptr);
    ~AdvancedWidget() override;

    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setLvmOnCrypt(bool lvmOnCrypt);

Q_SIGNALS:
    void showGhostWidgetSignal();
    void enter();
    void leave();

public Q_SLOTS:
    void onItemIcoBtnClicked();
    void onNextBtnBtnClicked();
    void onThemeChange(Vekta::Gui::VGuiApplicationHelper::ColorType themeType);
    void doAdminAuthorityTask(bool result, int type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void initHelpDialog();
    void initConnect();
    int getAdvanceUiLayoutType();
    /// Why cloning cannot work here, or an empty text when it can.
    QString refusal() const;
    void requestAdminAuthority(int type);
    void showWarningDialog(const QString &message);
    void showHelp();
    void hideHelp();

    Vekta::Gui::VGuiApplicationHelper *m_guiHelper;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QLabel *m_helpLabel = nullptr;
    QPushButton *m_nextBtn = nullptr;
    QWidget *m_nextBtnWidget = nullptr;
    ItemFrame *m_ghostFrame = nullptr;
    HelpDialog *m_helpDialog = nullptr;
    AuthorityUtils *m_adminAuthority = nullptr;
    bool m_isEncryptedOrLvm = false;
    bool m_isLvmOnCrypt = false;
};
