/*
 * Builds the advanced module's start page: a title, a hidden subtitle, one "System Clone" card and
 * a Next button. The card is laid out either as a card with a help row or as a row, depending on
 * the layout number the settings give for module 3. Clicking the card enables Next. Next first
 * asks refusal() whether cloning cannot run, and shows any reason in a warning dialog; otherwise
 * it asks AuthorityUtils for administrator authorisation of type 3. Only a granted answer of that
 * type emits showGhostWidgetSignal(), and the encryption and LVM flags must be set through the
 * setters before Next is pressed, since refusal() reads them then.
 */
#include "advancedwidget.h"

#include "authorityutils.h"
#include "device.h"
#include "itemframe.h"
#include "sysroot.h"
#include "utils.h"
#include "vdialog.h"
#include "vfontsizemanager.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;

namespace {

// The module number of the advanced page in the settings file's layouts.
constexpr int AdvancedModuleLayout = 3;
// The authorisation type sent to AuthorityUtils and matched again in doAdminAuthorityTask(); both
// places must agree on this value or a grant would be ignored.
constexpr int SystemCloneAuthority = 3;
// The edition table's English name of the community edition.
const QString CommunityEditionName = QStringLiteral("Community");

} // namespace

// initUI() must run before initConnect(), because initConnect() connects the button and card that
// initUI() creates.
AdvancedWidget::AdvancedWidget(QWidget *parent)
    : ClassicStartPage(parent)
    , m_guiHelper(VGuiApplicationHelper::instance())
{
    setAccessibleName(QStringLiteral("AdvancedWidget"));
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &AdvancedWidget::onThemeChange);
    initUI();
    initConnect();
}

AdvancedWidget::~AdvancedWidget()
{
    // Made without a parent: it waits here for a check still under way.
    delete m_adminAuthority;
}

// Read only by refusal() when Next is clicked, so a later change affects only later clicks.
void AdvancedWidget::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_isEncryptedOrLvm = encryptedOrLvm;
}

void AdvancedWidget::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_isLvmOnCrypt = lvmOnCrypt;
}

// Returns whatever Utils reports for module 3, including -1 on failure after logging it; initUI()
// uses the row layout for any value other than ItemFrame::AdvancedCardLayout.
int AdvancedWidget::getAdvanceUiLayoutType()
{
    const int layout = Utils::getUiLayout(AdvancedModuleLayout);
    if (layout == -1)
        qCritical() << "getAdvanceUiLayoutType failed";
    return layout;
}

// The two layouts differ in margins (20/10 against 57/5), card size (300x260 against 600x85), icon
// size (136 against 56) and whether a help row and help dialog exist; the same layout number is
// handed to the card so it arranges its contents to match.
void AdvancedWidget::initUI()
{
    const int layoutType = getAdvanceUiLayoutType();
    const bool cardLayout = layoutType == ItemFrame::AdvancedCardLayout;
    auto *mainLayout = new QVBoxLayout(this);
    if (cardLayout)
        mainLayout->setContentsMargins(0, 20, 0, 10);
    else
        mainLayout->setContentsMargins(0, 57, 0, 5);

    m_titleLabel = new QLabel(tr("Choose an advanced function"));
    m_titleLabel->setAccessibleName(QStringLiteral("yraAdvanced_ChooseTitle"));
    m_titleLabel->setAlignment(Qt::AlignHCenter);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T6);
    QFont titleFont = m_titleLabel->font();
    titleFont.setWeight(QFont::Medium);
    m_titleLabel->setFont(titleFont);
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::BrightText, Qt::black);
    m_titleLabel->setPalette(titlePalette);

    m_subTitleLabel = new QLabel;
    m_subTitleLabel->setAccessibleName(QStringLiteral("yraAdvanced_ChooseSubTitle"));
    // Added to the main layout below but kept hidden; nothing in this file shows it.
    m_subTitleLabel->hide();

    m_nextBtn = new QPushButton(tr("Next"));
    m_nextBtn->setAccessibleName(QStringLiteral("yraAdvanced_Next"));
    m_nextBtn->setFixedSize(200, 36);
    // Disabled until the card is clicked; nothing here disables it again.
    m_nextBtn->setEnabled(false);

    const QString cardIcon = QStringLiteral(":/resources/icons/make_ghost.svg");
    m_ghostFrame = new ItemFrame(QObject::tr("System Clone"),
                                 QObject::tr("One click clone the system and data, and can be installed to other "
                                             "device."),
                                 cardIcon, this);
    m_ghostFrame->setItemLayout(layoutType);
    m_ghostFrame->setFrameAccessibleName(QStringLiteral("yra_itemGhostFrame"));
    m_ghostFrame->setTitleAccessibleName(QStringLiteral("yra_SystemClone"));
    m_ghostFrame->setDescriptionAccessibleName(QStringLiteral("yra_SystemCloneDescription"));
    m_ghostFrame->setIconAccessibleName(QStringLiteral("yra_SystemCloneIcon"));
    m_ghostFrame->setCheckIconAccessibleName(QStringLiteral("yra_SystemCloneCheckIcon"));

    auto *buttonLayout = new QHBoxLayout;
    if (cardLayout) {
        // In the card layout Next is placed into buttonLayout through fillHelpRow(), after
        // createHelpLabel() has made the help label for that row.
        createHelpLabel(QStringLiteral("yraAdvanced_HelpLabel"));
        fillHelpRow(buttonLayout, m_nextBtn, QString(), 0, Qt::AlignHCenter);
        initHelpDialog();
        m_ghostFrame->setFixedSize(300, 260);
        m_ghostFrame->setIconPixmap(cardIcon, QSize(136, 136));
    } else {
        buttonLayout->setContentsMargins(0, 0, 0, 0);
        buttonLayout->addWidget(m_nextBtn, 0, Qt::AlignHCenter);
        m_ghostFrame->setFixedSize(600, 85);
        m_ghostFrame->setIconPixmap(cardIcon, QSize(56, 56));
    }
    m_ghostFrame->initLayout();
    m_ghostFrame->setDescriptionVisible(true);

    m_nextBtnWidget = new QWidget;
    m_nextBtnWidget->setAccessibleName(QStringLiteral("yraAdvanced_NextButtonWidget"));
    m_nextBtnWidget->setLayout(buttonLayout);

    mainLayout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);
    mainLayout->addWidget(m_subTitleLabel, 0, Qt::AlignCenter);
    // With cards, one stretch above the card and two below split the free height 1:2, so the card
    // sits nearer the title; the row layout instead puts it 35 pixels under the title.
    if (cardLayout)
        mainLayout->addStretch();
    else
        mainLayout->addSpacing(35);
    mainLayout->addWidget(m_ghostFrame, 0, Qt::AlignHCenter);
    mainLayout->addStretch();
    mainLayout->addStretch();
    mainLayout->addWidget(m_nextBtnWidget);
}

void AdvancedWidget::initHelpDialog()
{
    // The help dialog holds the same title and description as the card.
    createHelpDialog(QSize(380, 90), {{QObject::tr("System Clone"),
                                       QObject::tr("One click clone the system and data, and can be installed to "
                                                   "other device.")}});
}

void AdvancedWidget::initConnect()
{
    connect(m_nextBtn, &QPushButton::clicked, this, &AdvancedWidget::onNextBtnBtnClicked);
    connect(m_ghostFrame, &ItemFrame::clicked, this, &AdvancedWidget::onItemIcoBtnClicked);
}

// Any click on the card enables Next; with a single card there is no choice to remember.
void AdvancedWidget::onItemIcoBtnClicked()
{
    m_nextBtn->setEnabled(true);
}

// Checks in order and returns the first reason found: the system mount points cannot be read from
// fstab under the system root, the edition is the community one, LVM sits on an encrypted disk
// (its own message), or the disk is encrypted or uses LVM. An empty string means cloning may go
// on.
QString AdvancedWidget::refusal() const
{
    // The edition does not change while the program runs.
    static const QString editionName = Utils::getEditionName();
    const QString unsupported = tr("System clone is not supported in the current environment.");
    QStringList mountPoints;
    if (!Device::getFstabSystemMountPoints(SysRoot::path(QStringLiteral("/etc/fstab")), mountPoints))
        return unsupported;
    if (editionName == CommunityEditionName)
        return unsupported;
    if (m_isLvmOnCrypt)
        return tr("Your system contains encrypted partition, system clone is not supported.");
    if (m_isEncryptedOrLvm)
        return unsupported;
    return QString();
}

void AdvancedWidget::onNextBtnBtnClicked()
{
    // Asked once: a second click before polkit answered would show the
    // clone page twice.
    if (m_adminAuthority && m_adminAuthority->isPending())
        return;
    // The refusal check comes before any authorisation request, so a refused environment never
    // opens the polkit prompt.
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        showWarningDialog(refused);
        return;
    }
    requestAdminAuthority(SystemCloneAuthority);
}

// The AuthorityUtils object is made on the first request and reused, so its single connection is
// made once and repeated requests add no duplicate slots; it has no parent, which is why the
// destructor deletes it.
void AdvancedWidget::requestAdminAuthority(int type)
{
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this,
                &AdvancedWidget::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

// A denied request, or an answer of another type, does nothing: Next stays enabled and can be
// pressed again.
void AdvancedWidget::doAdminAuthorityTask(bool result, int type)
{
    if (result && type == SystemCloneAuthority)
        Q_EMIT showGhostWidgetSignal();
}

// Modal: exec() blocks until the user closes the dialog, and the dialog lives on the stack, so it
// is gone when this returns.
void AdvancedWidget::showWarningDialog(const QString &message)
{
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.moveToCenter();
    dialog.exec();
}
