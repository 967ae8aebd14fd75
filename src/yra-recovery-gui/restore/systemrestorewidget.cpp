#include "systemrestorewidget.h"

#include "baseitemdelegate.h"
#include "basetableview.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vspinner.h"
#include "vsuggestbutton.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VSpinner;
using Vekta::Widget::VSuggestButton;

namespace {

enum Column { ChooseColumn = 0, NumberColumn, FileColumn, TimeColumn, TypeColumn, NoteColumn, OperateIDColumn };

const QString WarningStyleSheet = QStringLiteral(
    "QLabel {font-family: SourceHanSansSC, SourceHanSansSC-Medium;font-size: 14px;font-weight: 500;color: #ff5736;}");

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
    : QWidget(parent)
    , m_model(new QStandardItemModel)
{
    setAccessibleName(QStringLiteral("SystemRestoreWidget"));
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &SystemRestoreWidget::onThemeChange);
    initUI();
    onThemeChange();
    connect(m_tableView, &QAbstractItemView::pressed, this, &SystemRestoreWidget::onBackupFileChanged);
}

SystemRestoreWidget::~SystemRestoreWidget()
{
    // The table goes with the page; the model has no parent.
    delete m_tableView;
    m_tableView = nullptr;
    delete m_model;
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

    m_tableView = new BaseTableView(this);
    m_tableView->setAccessibleName(QStringLiteral("yraRestore_SystemRestoreTableView"));
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new BaseItemDelegate(this));
    initTableView();
    mainLayout->addWidget(m_tableView);
    mainLayout->addStretch();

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

    auto *warning = new VLabel(
        tr("Attention: Your current system will be restored, which may affect your data. Please proceed carefully!"),
        this);
    warning->setAccessibleName(QStringLiteral("yraRestore_SystemRestoreWarningLabel"));
    warning->setAlignment(Qt::AlignHCenter);
    warning->setWordWrap(true);
    warning->setStyleSheet(WarningStyleSheet);
    mainLayout->addWidget(warning);
    mainLayout->addSpacing(10);

    m_cancelBtn = new QPushButton(tr("Cancel", "button"), this);
    m_cancelBtn->setAccessibleName(QStringLiteral("yraRestore_SystemRestoreCancel"));
    m_cancelBtn->setFixedSize(140, 36);
    m_startBtn = new VSuggestButton(tr("Start Restore"), this);
    m_startBtn->setAccessibleName(QStringLiteral("yraRestore_SystemRestoreRestore"));
    m_startBtn->setFixedSize(140, 36);
    m_startBtn->setEnabled(false);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setAlignment(Qt::AlignHCenter);
    buttonLayout->addWidget(m_cancelBtn);
    buttonLayout->addSpacing(10);
    buttonLayout->addWidget(m_startBtn);
    mainLayout->addLayout(buttonLayout);

    connect(m_cancelBtn, &QPushButton::clicked, this, &SystemRestoreWidget::cancel);
    connect(m_startBtn, &QPushButton::clicked, this, &SystemRestoreWidget::onStart);
}

void SystemRestoreWidget::initTableView()
{
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSortingEnabled(false);
    m_tableView->setFocusPolicy(Qt::NoFocus);

    const QStringList headers{QString(), tr("No."), tr("Backup File"), tr("Time"), tr("Type"), tr("Note"), QString()};
    for (int column = 0; column < headers.size(); ++column) {
        auto *item = new QStandardItem(headers.at(column));
        if (column <= NoteColumn)
            item->setData(Qt::AlignVCenter, Qt::TextAlignmentRole);
        m_model->setHorizontalHeaderItem(column, item);
    }

    m_tableView->setFixedHeight(288);
    const int widths[] = {3, 60, 180, 150, 130, 230, 5};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_tableView->setColumnWidth(column, widths[column]);
    m_tableView->hideColumn(OperateIDColumn);
    m_tableView->m_leftMargin = m_tableView->columnWidth(ChooseColumn);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setDragEnabled(false);
    m_tableView->header()->setSectionsMovable(false);
    m_tableView->header()->setSectionResizeMode(QHeaderView::Fixed);
}

void SystemRestoreWidget::setData(QList<BackupInfo> &backupInfoList)
{
    m_model->removeRows(0, m_model->rowCount());
    m_backupInfoMap.clear();
    m_startBtn->setEnabled(false);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);

    std::sort(backupInfoList.begin(), backupInfoList.end(),
              [](const BackupInfo &a, const BackupInfo &b) { return a.startTime > b.startTime; });

    int number = 0;
    for (auto it = backupInfoList.crbegin(); it != backupInfoList.crend(); ++it) {
        const BackupInfo &info = *it;
        // The initial backup of an atomic-update system is the factory
        // reset's, not a restore point.
        if (info.recoveryType == 1 && info.SubmissionType == 2)
            continue;
        m_backupInfoMap.insert(info.operateID, info);
        const QString time =
            QDateTime::fromSecsSinceEpoch(qint64(info.startTime)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QList<QStandardItem *> row{new QStandardItem,
                                         new QStandardItem(QString::number(++number)),
                                         new QStandardItem(info.SystemVersion),
                                         new QStandardItem(time),
                                         new QStandardItem(backupTypeText(info.operateType)),
                                         new QStandardItem(info.remark),
                                         new QStandardItem(info.operateID)};
        m_model->appendRow(row);

        auto *radio = new QRadioButton(m_tableView);
        radio->setFocusPolicy(Qt::NoFocus);
        m_tableView->setIndexWidget(row.first()->index(), radio);
        connect(radio, &QRadioButton::clicked, this, &SystemRestoreWidget::onRadioClicked);
    }
}

void SystemRestoreWidget::onThemeChange()
{
}

void SystemRestoreWidget::onBackupFileChanged(const QModelIndex &index)
{
    if (!m_model->itemFromIndex(index)) {
        qCritical() << "Select backup file failed, currItem is null";
        return;
    }
    m_selectedOperateID = m_model->index(index.row(), OperateIDColumn).data().toString();
    if (!m_selectedOperateID.isEmpty())
        m_startBtn->setEnabled(true);
    if (auto *radio = qobject_cast<QRadioButton *>(m_tableView->indexWidget(m_model->index(index.row(), 0))))
        radio->setChecked(true);
}

void SystemRestoreWidget::onRadioClicked(bool checked)
{
    if (!checked) {
        m_startBtn->setEnabled(false);
        return;
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, ChooseColumn);
        if (m_tableView->indexWidget(index) == sender()) {
            onBackupFileChanged(index);
            return;
        }
    }
}

void SystemRestoreWidget::onStart()
{
    const auto found = m_backupInfoMap.constFind(m_selectedOperateID);
    if (found == m_backupInfoMap.constEnd())
        return;
    // The module may ask before it uses the record, and the page may be
    // refilled meanwhile: it gets a copy of its own.
    const BackupInfo chosen = *found;
    Q_EMIT start(chosen);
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
