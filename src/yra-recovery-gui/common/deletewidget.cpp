#include "deletewidget.h"

#include "authorityutils.h"
#include "operatetype.h"
#include "vguiapplicationhelper.h"
#include "vspinner.h"

#include <QHBoxLayout>
#include <QPushButton>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VSpinner;

namespace {

// The polkit requests of a deletion; the answer carries the type back.
constexpr int DeleteImmutableSystemBackupAuth = 10;
constexpr int DeleteSystemBackupAuth = 11;
constexpr int DeleteDataBackupAuth = 7;

const QString DeleteStyle = QStringLiteral(
    "QPushButton {color: #0081FF;border: none;background-color: transparent;"
    "image:url(:/resources/icons/delete.svg);}");
const QString DeleteDarkStyle = QStringLiteral(
    "QPushButton {color: #0081FF;border: none;background-color: transparent;"
    "image:url(:/resources/icons/delete_dark.svg);}");

} // namespace

bool DeleteWidget::s_deleteRunning = false;

DeleteWidget::DeleteWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);

    m_deleteBtn = new QPushButton(this);
    onThemeChange(VGuiApplicationHelper::instance()->themeType());
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &DeleteWidget::onThemeChange);
    m_deleteBtn->setToolTip(tr("Delete"));
    layout->addWidget(m_deleteBtn);

    m_spinner = new VSpinner(this);
    m_spinner->setFixedSize(24, 24);
    m_spinner->hide();
    layout->addWidget(m_spinner);

    connect(m_deleteBtn, &QPushButton::clicked, this, &DeleteWidget::onDelete);
}

// The authority objects are children: their destructors wait for a check
// still in progress before their threads go, so that tables rebuilt again
// and again do not leave workers behind.
DeleteWidget::~DeleteWidget() = default;

void DeleteWidget::setBackupInfo(const BackupInfo &backupInfo)
{
    m_backupInfo = backupInfo;
}

void DeleteWidget::setDeleteBtnVisible(bool visible)
{
    if (m_deleteBtn)
        m_deleteBtn->setVisible(visible);
}

void DeleteWidget::setSpinnerVisible(bool visible)
{
    if (m_spinner)
        m_spinner->setVisible(visible);
}

void DeleteWidget::stopSpinner()
{
    if (m_spinner)
        m_spinner->stop();
}

void DeleteWidget::onDelete()
{
    if (s_deleteRunning)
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

void DeleteWidget::doAdminAuthorityTask(bool result, int type)
{
    if (result && (type == DeleteImmutableSystemBackupAuth || type == DeleteSystemBackupAuth))
        startDelete();
}

void DeleteWidget::doCommonAuthorityTask(bool result, int type)
{
    if (result && type == DeleteDataBackupAuth)
        startDelete();
}

// The delete icon of the light theme fades on the dark one.
void DeleteWidget::onThemeChange(VGuiApplicationHelper::ColorType themeType)
{
    m_deleteBtn->setStyleSheet(themeType == VGuiApplicationHelper::DarkType ? DeleteDarkStyle : DeleteStyle);
}

void DeleteWidget::requestAdminAuthority(int type)
{
    if (!m_adminAuthorityUtils) {
        m_adminAuthorityUtils = new AuthorityUtils;
        m_adminAuthorityUtils->setParent(this);
        connect(m_adminAuthorityUtils, &AuthorityUtils::notifyAdminAuthority, this,
                &DeleteWidget::doAdminAuthorityTask);
    }
    m_adminAuthorityUtils->requestAdminAuthority(type);
}

void DeleteWidget::requestCommonUserAuthority(int type)
{
    if (!m_commonAuthorityUtils) {
        m_commonAuthorityUtils = new AuthorityUtils;
        m_commonAuthorityUtils->setParent(this);
        connect(m_commonAuthorityUtils, &AuthorityUtils::notifyCommonUserAuthority, this,
                &DeleteWidget::doCommonAuthorityTask);
    }
    m_commonAuthorityUtils->requestCommonUserAuthority(type);
}

void DeleteWidget::startDelete()
{
    s_deleteRunning = true;
    setDeleteBtnVisible(false);
    setSpinnerVisible(true);
    m_spinner->start();
    Q_EMIT deleteBackupInfo(m_backupInfo);
}
