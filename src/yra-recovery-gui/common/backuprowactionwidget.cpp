#include "backuprowactionwidget.h"

#include "authorityutils.h"
#include "imagebuttonstyle.h"
#include "operatetype.h"
#include "vspinner.h"

#include <QLayout>
#include <QPushButton>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VSpinner;

namespace {

// The delete button looks as the style sheet "QPushButton {color: #0081FF;
// border: none;background-color: transparent;image:url(...);}" with these
// pictures makes it look, through one style per picture that every row
// shares: a style sheet per row would slow a table of many rows.
const QString DeleteImage = QStringLiteral(":/resources/icons/delete.svg");
const QString DeleteDarkImage = QStringLiteral(":/resources/icons/delete_dark.svg");

} // namespace

BackupRowActionWidget::BackupRowActionWidget(bool &deleteRunning, QWidget *parent)
    : QWidget(parent)
    , m_deleteRunning(deleteRunning)
{
}

// The authority objects are children: their destructors wait for a check
// still in progress before their threads go, so that tables rebuilt again
// and again do not leave workers behind.
BackupRowActionWidget::~BackupRowActionWidget() = default;

void BackupRowActionWidget::setBackupInfo(const BackupInfo &backupInfo)
{
    m_backupInfo = backupInfo;
}

void BackupRowActionWidget::setDeleteBtnVisible(bool visible)
{
    if (m_deleteBtn)
        m_deleteBtn->setVisible(visible);
}

void BackupRowActionWidget::setSpinnerVisible(bool visible)
{
    if (visible && !m_spinner)
        makeSpinner();
    if (m_spinner)
        m_spinner->setVisible(visible);
}

void BackupRowActionWidget::stopSpinner()
{
    if (m_spinner)
        m_spinner->stop();
}

void BackupRowActionWidget::onDelete()
{
    if (m_deleteRunning)
        return;
    switch (m_backupInfo.operateType) {
    case SystemBackupType:
        requestAdminAuthority(DeleteSystemBackupAuth);
        break;
    case DataBackupType:
        requestCommonUserAuthority(DeleteDataBackupAuth);
        break;
    // A clone image is a copy of the whole system: removing it asks for the
    // administrator like every other system deletion.
    case SystemCloneType:
    case ImmuSystemBackupType:
        requestAdminAuthority(DeleteImmutableSystemBackupAuth);
        break;
    default:
        break;
    }
}

void BackupRowActionWidget::doAdminAuthorityTask(bool result, int type)
{
    if (result && (type == DeleteImmutableSystemBackupAuth || type == DeleteSystemBackupAuth))
        startDelete();
}

void BackupRowActionWidget::doCommonAuthorityTask(bool result, int type)
{
    if (result && type == DeleteDataBackupAuth)
        startDelete();
}

// The delete icon of the light theme fades on the dark one.
void BackupRowActionWidget::onThemeChange(VGuiApplicationHelper::ColorType themeType)
{
    m_deleteBtn->setStyle(
        ImageButtonStyle::forImage(themeType == VGuiApplicationHelper::DarkType ? DeleteDarkImage : DeleteImage));
}

void BackupRowActionWidget::makeDeleteButton()
{
    m_deleteBtn = new QPushButton(this);
    onThemeChange(VGuiApplicationHelper::instance()->themeType());
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &BackupRowActionWidget::onThemeChange);
    connect(m_deleteBtn, &QPushButton::clicked, this, &BackupRowActionWidget::onDelete);
}

void BackupRowActionWidget::makeSpinner()
{
    m_spinner = new VSpinner(this);
    m_spinner->setFixedSize(24, 24);
    m_spinner->hide();
    layout()->addWidget(m_spinner);
}

bool BackupRowActionWidget::isAskingAuthority() const
{
    return (m_adminAuthorityUtils && m_adminAuthorityUtils->isPending())
        || (m_commonAuthorityUtils && m_commonAuthorityUtils->isPending());
}

void BackupRowActionWidget::requestAdminAuthority(int type)
{
    if (isAskingAuthority())
        return;
    if (!m_adminAuthorityUtils) {
        m_adminAuthorityUtils = new AuthorityUtils;
        m_adminAuthorityUtils->setParent(this);
        connect(m_adminAuthorityUtils, &AuthorityUtils::notifyAdminAuthority, this,
                &BackupRowActionWidget::doAdminAuthorityTask);
    }
    m_adminAuthorityUtils->requestAdminAuthority(type);
}

void BackupRowActionWidget::requestCommonUserAuthority(int type)
{
    if (isAskingAuthority())
        return;
    if (!m_commonAuthorityUtils) {
        m_commonAuthorityUtils = new AuthorityUtils;
        m_commonAuthorityUtils->setParent(this);
        connect(m_commonAuthorityUtils, &AuthorityUtils::notifyCommonUserAuthority, this,
                &BackupRowActionWidget::doCommonAuthorityTask);
    }
    m_commonAuthorityUtils->requestCommonUserAuthority(type);
}

void BackupRowActionWidget::startDelete()
{
    m_deleteRunning = true;
    setDeleteBtnVisible(false);
    setSpinnerVisible(true);
    m_spinner->start();
    Q_EMIT deleteBackupInfo(m_backupInfo);
}
