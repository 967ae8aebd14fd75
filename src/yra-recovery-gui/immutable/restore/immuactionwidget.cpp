#include "immuactionwidget.h"

#include "imagebuttonstyle.h"
#include "operatetype.h"
#include "sysroot.h"
#include "vdialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStorageInfo>

using Vekta::Widget::VDialog;

namespace {

// The polkit requests of a restore; the answer carries the type back.
constexpr int ImmutableSystemRestoreAuth = 14;
constexpr int DataRestoreAuth = 5;

// Without a recorded size a data restore needs more than this free.
constexpr qint64 UnknownSizeReserve = 1073741824;

// The button looks as the style sheet "QPushButton {color: #0081FF;border:
// none;background-color: transparent;image:url(...);}" with this picture
// makes it look, through one style that every row shares.
const QString RestoreImage = QStringLiteral(":/resources/icons/other_restore.svg");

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
    : BackupRowActionWidget(s_deleteRunning, parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);

    m_restoreButton = new QPushButton(this);
    m_restoreButton->setStyle(ImageButtonStyle::forImage(RestoreImage));
    m_restoreButton->setToolTip(tr("Restore"));
    makeDeleteButton();
    m_deleteBtn->setToolTip(tr("Delete"));

    layout->addWidget(m_restoreButton);
    layout->addSpacing(5);
    layout->addWidget(m_deleteBtn);

    connect(m_restoreButton, &QPushButton::clicked, this, &ImmuActionWidget::onRestore);
}

ImmuActionWidget::~ImmuActionWidget() = default;

int ImmuActionWidget::getOperateType() const
{
    return m_backupInfo.operateType;
}

void ImmuActionWidget::setRestoreBtnVisible(bool visible)
{
    if (m_restoreButton)
        m_restoreButton->setVisible(visible);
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

// A system backup's deletion takes the Restore button away with the Delete
// button; a data backup's leaves it.
void ImmuActionWidget::doAdminAuthorityTask(bool result, int type)
{
    if (result && type == ImmutableSystemRestoreAuth) {
        confirmSystemRestore();
        return;
    }
    if (result && (type == DeleteImmutableSystemBackupAuth || type == DeleteSystemBackupAuth))
        setRestoreBtnVisible(false);
    BackupRowActionWidget::doAdminAuthorityTask(result, type);
}

void ImmuActionWidget::doCommonAuthorityTask(bool result, int type)
{
    if (result && type == DataRestoreAuth) {
        checkSpaceForDataRestore();
        return;
    }
    BackupRowActionWidget::doCommonAuthorityTask(result, type);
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
