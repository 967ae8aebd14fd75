#include "immuactionwidget.h"

#include "authorityutils.h"
#include "imagebuttonstyle.h"
#include "operatetype.h"
#include "sysroot.h"
#include "vdialog.h"
#include "vspinner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStorageInfo>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VDialog;
using Vekta::Widget::VSpinner;

namespace {

// The polkit requests of a row; the answer carries the type back.
constexpr int DeleteImmutableSystemBackupAuth = 10;
constexpr int DeleteSystemBackupAuth = 11;
constexpr int ImmutableSystemRestoreAuth = 14;
constexpr int DataRestoreAuth = 5;
constexpr int DeleteDataBackupAuth = 7;

// Without a recorded size a data restore needs more than this free.
constexpr qint64 UnknownSizeReserve = 1073741824;

// The buttons look as the style sheet "QPushButton {color: #0081FF;border:
// none;background-color: transparent;image:url(...);}" with these pictures
// makes them look, through one style per picture that every row shares.
const QString RestoreImage = QStringLiteral(":/resources/icons/other_restore.svg");
const QString DeleteImage = QStringLiteral(":/resources/icons/delete.svg");
const QString DeleteDarkImage = QStringLiteral(":/resources/icons/delete_dark.svg");

} // namespace

bool ImmuActionWidget::s_deleteRunning = false;

bool ImmuActionWidget::hasRoomForDataRestore(quint64 size, qint64 available)
{
    // A volume that cannot be read has no known room: refusing is the safe
    // answer, whatever the backup's size.
    if (available < 0)
        return false;
    if (size == 0)
        return available > UnknownSizeReserve;
    return size <= quint64(available);
}

ImmuActionWidget::ImmuActionWidget(QWidget *parent)
    : QWidget(parent)
    , m_guiHelper(VGuiApplicationHelper::instance())
{
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &ImmuActionWidget::onThemeChange);

    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);

    m_restoreButton = new QPushButton(this);
    m_restoreButton->setStyle(ImageButtonStyle::forImage(RestoreImage));
    m_restoreButton->setToolTip(tr("Restore"));

    m_deleteButton = new QPushButton(this);
    m_deleteButton->setToolTip(tr("Delete"));
    onThemeChange(m_guiHelper->themeType());

    layout->addWidget(m_restoreButton);
    layout->addSpacing(5);
    layout->addWidget(m_deleteButton);

    connect(m_restoreButton, &QPushButton::clicked, this, &ImmuActionWidget::onRestore);
    connect(m_deleteButton, &QPushButton::clicked, this, &ImmuActionWidget::onDelete);
}

// The authority objects are children: their destructors wait for a check
// still in progress before the threads go.
ImmuActionWidget::~ImmuActionWidget() = default;

void ImmuActionWidget::setBackupInfo(const BackupInfo &backupInfo)
{
    m_backupInfo = backupInfo;
}

int ImmuActionWidget::getOperateType() const
{
    return m_backupInfo.operateType;
}

void ImmuActionWidget::setRestoreBtnVisible(bool visible)
{
    if (m_restoreButton)
        m_restoreButton->setVisible(visible);
}

void ImmuActionWidget::setDeleteBtnVisible(bool visible)
{
    if (m_deleteButton)
        m_deleteButton->setVisible(visible);
}

void ImmuActionWidget::setSpinnerVisible(bool visible)
{
    if (visible && !m_spinner)
        makeSpinner();
    if (m_spinner)
        m_spinner->setVisible(visible);
}

// A row shows its spinner only while its backup is being deleted: the
// spinner is made the first time it is to be shown, last in the row.
void ImmuActionWidget::makeSpinner()
{
    m_spinner = new VSpinner(this);
    m_spinner->setFixedSize(24, 24);
    m_spinner->hide();
    layout()->addWidget(m_spinner);
}

void ImmuActionWidget::stopSpinner()
{
    if (m_spinner)
        m_spinner->stop();
}

void ImmuActionWidget::onRestore()
{
    if (s_deleteRunning)
        return;
    switch (m_backupInfo.operateType) {
    case ImmuSystemBackupType:
        requestAdminAuthority(ImmutableSystemRestoreAuth);
        break;
    case DataBackupType:
        requestCommonUserAuthority(DataRestoreAuth);
        break;
    default:
        break;
    }
}

void ImmuActionWidget::onDelete()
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
    // A clone image is a copy of the whole system: removing it asks for
    // the administrator like every other system deletion.
    case SystemCloneType:
    case ImmuSystemBackupType:
        requestAdminAuthority(DeleteImmutableSystemBackupAuth);
        break;
    default:
        break;
    }
}

void ImmuActionWidget::doAdminAuthorityTask(bool result, int type)
{
    if (!result)
        return;
    switch (type) {
    case ImmutableSystemRestoreAuth:
        confirmSystemRestore();
        break;
    case DeleteImmutableSystemBackupAuth:
    case DeleteSystemBackupAuth:
        startDelete(true);
        break;
    default:
        break;
    }
}

void ImmuActionWidget::doCommonAuthorityTask(bool result, int type)
{
    if (!result)
        return;
    switch (type) {
    case DeleteDataBackupAuth:
        startDelete(false);
        break;
    case DataRestoreAuth:
        checkSpaceForDataRestore();
        break;
    default:
        break;
    }
}

void ImmuActionWidget::onThemeChange(VGuiApplicationHelper::ColorType themeType)
{
    m_deleteButton->setStyle(
        ImageButtonStyle::forImage(themeType == VGuiApplicationHelper::DarkType ? DeleteDarkImage : DeleteImage));
}

void ImmuActionWidget::requestAdminAuthority(int type)
{
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        m_adminAuthority->setParent(this);
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this,
                &ImmuActionWidget::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

void ImmuActionWidget::requestCommonUserAuthority(int type)
{
    if (!m_commonUserAuthority) {
        m_commonUserAuthority = new AuthorityUtils;
        m_commonUserAuthority->setParent(this);
        connect(m_commonUserAuthority, &AuthorityUtils::notifyCommonUserAuthority, this,
                &ImmuActionWidget::doCommonAuthorityTask);
    }
    m_commonUserAuthority->requestCommonUserAuthority(type);
}

void ImmuActionWidget::startDelete(bool hideRestore)
{
    s_deleteRunning = true;
    if (hideRestore)
        setRestoreBtnVisible(false);
    setDeleteBtnVisible(false);
    setSpinnerVisible(true);
    m_spinner->start();
    Q_EMIT deleteBackupInfo(m_backupInfo);
}

void ImmuActionWidget::confirmSystemRestore()
{
    VDialog dialog(this);
    dialog.setAccessibleName(QStringLiteral("ImmuActionWidget_RestoreDialog"));
    dialog.setTitle(tr("Restore"));
    dialog.setMessage(tr("Your current system will be restored, and your data may be affected. "
                         "Are you sure you want to restore your system?"));
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
    dialog.addButton(tr("Cancel", "button"));
    dialog.moveToCenter();
    const int restore = dialog.addButton(tr("Restore", "button"), true, VDialog::WarningButton);
    if (dialog.exec() == restore)
        Q_EMIT immuSystemRestoreClicked(m_backupInfo);
}

void ImmuActionWidget::checkSpaceForDataRestore()
{
    const QStorageInfo home(SysRoot::path(QStringLiteral("/home")));
    const qint64 available = home.isValid() ? home.bytesAvailable() : -1;
    if (hasRoomForDataRestore(m_backupInfo.size, available)) {
        Q_EMIT immuDataRestoreClicked(m_backupInfo);
        return;
    }

    const QString reason = available < 0 ? tr("Unable to read the free space on the device")
                                         : tr("Insufficient disk space on the device");
    VDialog dialog(this);
    dialog.setAccessibleName(QStringLiteral("ImmuActionWidget_DataRestoreSpaceDialog"));
    dialog.setTitle(tr("Data Restore"));
    dialog.setMessage(QStringLiteral("%1 : %2").arg(reason, QString::fromLocal8Bit(home.device())));
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.moveToCenter();
    dialog.exec();
}
