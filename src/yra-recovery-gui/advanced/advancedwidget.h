#pragma once

#include "classicstartpage.h"
#include "vguiapplicationhelper.h"

class AuthorityUtils;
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
class AdvancedWidget : public ClassicStartPage
{
    Q_OBJECT

public:
    explicit AdvancedWidget(QWidget *parent = nullptr);
    ~AdvancedWidget() override;

    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setLvmOnCrypt(bool lvmOnCrypt);

Q_SIGNALS:
    void showGhostWidgetSignal();

public Q_SLOTS:
    void onItemIcoBtnClicked();
    void onNextBtnBtnClicked();
    void doAdminAuthorityTask(bool result, int type);

private:
    void initUI();
    void initHelpDialog();
    void initConnect();
    int getAdvanceUiLayoutType();
    /// Why cloning cannot work here, or an empty text when it can.
    QString refusal() const;
    void requestAdminAuthority(int type);
    void showWarningDialog(const QString &message);

    Vekta::Gui::VGuiApplicationHelper *m_guiHelper;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QPushButton *m_nextBtn = nullptr;
    QWidget *m_nextBtnWidget = nullptr;
    ItemFrame *m_ghostFrame = nullptr;
    AuthorityUtils *m_adminAuthority = nullptr;
    bool m_isEncryptedOrLvm = false;
    bool m_isLvmOnCrypt = false;
};
