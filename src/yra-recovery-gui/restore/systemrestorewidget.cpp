/*
 * Builds the classic system-restore page on BackupChoiceWidget. It has a title, a table of system
 * backups with a radio column, a spinner and tips row, a warning, and Cancel and Start Restore
 * buttons. The constructor passes OperateIDColumn to the base class, so the base knows which
 * column holds each row's operateID. setData hands the list to clearRows first and then appends
 * one row per record, walking from the back of the list. startSpinner and stopSpinner form a pair:
 * only stopSpinner enables the two buttons again.
 */
#include "systemrestorewidget.h"

#include "basetableview.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vspinner.h"
#include "vsuggestbutton.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VSpinner;

namespace {

// The order must match the seven header labels and seven widths in initTableView; OperateIDColumn,
// the last one, is the column given to the base class.
enum Column { ChooseColumn = 0, NumberColumn, FileColumn, TimeColumn, TypeColumn, NoteColumn, OperateIDColumn };

// Gives the Type column its text: operateType 12 shows the auto text, 0 and 23 both show the
// system text, and any other value falls to "Unknown operation".
QString backupTypeText(int operateType)
{
    switch (operateType) {
    case 12:
        return SystemRestoreWidget::tr("Auto backup");
    case 0:
    case 23:
        return SystemRestoreWidget::tr("System backup");
    default:
        return SystemRestoreWidget::tr("Unknown operation");
    }
}

} // namespace

SystemRestoreWidget::SystemRestoreWidget(QWidget *parent)
    : BackupChoiceWidget(OperateIDColumn, parent)
{
    setAccessibleName(QStringLiteral("SystemRestoreWidget"));
    initUI();
    // Runs after initUI, so it finds every widget that initUI created.
    onThemeChange();
}

void SystemRestoreWidget::initUI()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 20, 10, 10);
    mainLayout->setAlignment(Qt::AlignHCenter);

    auto *title = new VLabel(tr("System Restore"), this);
    title->setAccessibleName(QStringLiteral("yraRestore_SystemRestoreTitle"));
    title->setAlignment(Qt::AlignCenter);
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T3);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    mainLayout->addWidget(title);
    mainLayout->addSpacing(4);

    auto *subTitle = new VLabel(tr("Select a backup file and restore your system from it."), this);
    subTitle->setAccessibleName(QStringLiteral("yraRestore_SystemRestoreSubTitle"));
    subTitle->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(subTitle);

    // createTableView must come before initTableView, which sets up the columns of the view it
    // created; the view joins the layout only after both calls.
    createTableView(QStringLiteral("yraRestore_SystemRestoreTableView"));
    initTableView();
    mainLayout->addWidget(m_tableView);
    mainLayout->addStretch();

    // The spinner stays hidden until startSpinner.
    m_spinner = new VSpinner(this);
    m_spinner->setAccessibleName(QStringLiteral("yra_SystemRestoreWidget_VSpinner"));
    m_spinner->setFocusPolicy(Qt::NoFocus);
    m_spinner->setFixedSize(16, 16);
    m_spinner->hide();
    m_tipsLabel = new VLabel(this);
    m_tipsLabel->setAccessibleName(QStringLiteral("yra_SystemRestoreWidget_Tips"));
    m_tipsLabel->setAlignment(Qt::AlignCenter);
    m_tipsLabel->setFocusPolicy(Qt::NoFocus);
    auto *tipsLayout = new QHBoxLayout;
    tipsLayout->addStretch();
    tipsLayout->addWidget(m_spinner);
    tipsLayout->addSpacing(10);
    tipsLayout->addWidget(m_tipsLabel);
    tipsLayout->addStretch();
    mainLayout->addLayout(tipsLayout);
    mainLayout->addSpacing(10);

    mainLayout->addWidget(createWarningLabel(
        tr("Attention: Your current system will be restored, which may affect your data. Please proceed carefully!"),
        QStringLiteral("yraRestore_SystemRestoreWarningLabel")));
    mainLayout->addSpacing(10);

    mainLayout->addLayout(createButtonRow(tr("Cancel", "button"), QStringLiteral("yraRestore_SystemRestoreCancel"),
                                          tr("Start Restore"), QStringLiteral("yraRestore_SystemRestoreRestore")));
}

void SystemRestoreWidget::initTableView()
{
    // One empty header each for the chooser and operateID columns; the widths list runs in the
    // same order as Column.
    initTable({QString(), tr("No."), tr("Backup File"), tr("Time"), tr("Type"), tr("Note"), QString()},
              {3, 60, 180, 150, 130, 230, 5}, ChooseColumn);
}

void SystemRestoreWidget::setData(QList<BackupInfo> &backupInfoList)
{
    // clearRows takes the list by reference and may reorder it, so the loop below reads it only
    // after this call.
    clearRows(backupInfoList);
    // The number counts appended rows only, so a skipped record leaves no gap: with three records
    // where the middle one is skipped, the rows read 1 and 2.
    int number = 0;
    for (auto it = backupInfoList.crbegin(); it != backupInfoList.crend(); ++it) {
        const BackupInfo &info = *it;
        // The initial backup of an atomic-update system is the factory
        // reset's, not a restore point.
        if (info.recoveryType == 1 && info.SubmissionType == 2)
            continue;
        // The Backup File column shows SystemVersion, and the last cell holds operateID for the
        // base class to read from OperateIDColumn.
        appendRow(info, {new QStandardItem, new QStandardItem(QString::number(++number)),
                         new QStandardItem(info.SystemVersion), new QStandardItem(startTimeText(info)),
                         new QStandardItem(backupTypeText(info.operateType)), new QStandardItem(info.remark),
                         new QStandardItem(info.operateID)});
    }
}

void SystemRestoreWidget::setTips(const QString &tips)
{
    m_tipsLabel->setText(tips);
}

void SystemRestoreWidget::setTipsStyleSheet(const QString &styleSheet)
{
    m_tipsLabel->setStyleSheet(styleSheet);
}

void SystemRestoreWidget::startSpinner()
{
    m_spinner->show();
    m_spinner->start();
    // Both buttons stay off while the spinner turns, so no second Cancel or Start can come through
    // until stopSpinner.
    m_cancelBtn->setEnabled(false);
    m_startBtn->setEnabled(false);
}

void SystemRestoreWidget::stopSpinner()
{
    m_spinner->stop();
    m_spinner->hide();
    m_cancelBtn->setEnabled(true);
    m_startBtn->setEnabled(true);
}
