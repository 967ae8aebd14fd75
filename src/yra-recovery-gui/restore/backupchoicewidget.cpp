/*
 * Lets the user pick one backup from a table over a parentless model: one row per BackupInfo, a
 * radio button in the first column and a hidden column holding the operate ID. Pressing a row or
 * clicking its radio goes through selectRow, which records that ID and enables Start; Start looks
 * the ID up in a map of the listed records and emits start with the record. createTableView and
 * createButtonRow must run before initTable, clearRows, appendRow and selectRow, which use the
 * view and the Start button. clearRows sorts the caller's list, so rows appended after it run
 * newest first.
 */
#include "backupchoicewidget.h"

#include "baseitemdelegate.h"
#include "basetableview.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vsuggestbutton.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardItemModel>

#include <algorithm>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VLabel;
using Vekta::Widget::VSuggestButton;

namespace {

constexpr int ChooseColumn = 0;

} // namespace

BackupChoiceWidget::BackupChoiceWidget(int operateIdColumn, QWidget *parent)
    : QWidget(parent)
    , m_model(new QStandardItemModel)
    , m_operateIdColumn(operateIdColumn)
{
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &BackupChoiceWidget::onThemeChange);
}

BackupChoiceWidget::~BackupChoiceWidget()
{
    // The table goes with the page; the model has no parent.
    delete m_tableView;
    m_tableView = nullptr;
    // The view is deleted before the model it shows.
    delete m_model;
}

QString BackupChoiceWidget::warningStyleSheet()
{
    return QStringLiteral(
        "QLabel {font-family: SourceHanSansSC, SourceHanSansSC-Medium;font-size: 14px;font-weight: 500;color: #ff5736;}");
}

QString BackupChoiceWidget::startTimeText(const BackupInfo &info)
{
    // startTime counts seconds since the epoch and is shown in local time.
    return QDateTime::fromSecsSinceEpoch(qint64(info.startTime)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

BaseTableView *BackupChoiceWidget::createTableView(const QString &accessibleName)
{
    m_tableView = new BaseTableView(this);
    m_tableView->setAccessibleName(accessibleName);
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new BaseItemDelegate(this));
    connect(m_tableView, &QAbstractItemView::pressed, this, &BackupChoiceWidget::onBackupFileChanged);
    return m_tableView;
}

void BackupChoiceWidget::initTable(const QStringList &headers, const QList<int> &widths, int firstCentredColumn)
{
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt selection is off; the chosen row is shown by its radio button.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSortingEnabled(false);
    m_tableView->setFocusPolicy(Qt::NoFocus);

    for (int column = 0; column < headers.size(); ++column) {
        auto *item = new QStandardItem(headers.at(column));
        // Columns from firstCentredColumn up to, not including, the operate-ID column get vertical
        // centring: with 1 and 4, columns 1 to 3.
        if (column >= firstCentredColumn && column < m_operateIdColumn)
            item->setData(Qt::AlignVCenter, Qt::TextAlignmentRole);
        m_model->setHorizontalHeaderItem(column, item);
    }

    m_tableView->setFixedHeight(288);
    for (int column = 0; column < widths.size(); ++column)
        m_tableView->setColumnWidth(column, widths.at(column));
    m_tableView->hideColumn(m_operateIdColumn);
    // Read after the widths are set, so the margin equals the choose column's final width.
    m_tableView->m_leftMargin = m_tableView->columnWidth(ChooseColumn);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setDragEnabled(false);
    m_tableView->header()->setSectionsMovable(false);
    m_tableView->header()->setSectionResizeMode(QHeaderView::Fixed);
}

VLabel *BackupChoiceWidget::createWarningLabel(const QString &text, const QString &accessibleName)
{
    auto *warning = new VLabel(text, this);
    warning->setAccessibleName(accessibleName);
    warning->setAlignment(Qt::AlignHCenter);
    warning->setWordWrap(true);
    warning->setStyleSheet(warningStyleSheet());
    return warning;
}

QHBoxLayout *BackupChoiceWidget::createButtonRow(const QString &cancelText, const QString &cancelName,
                                                 const QString &startText, const QString &startName)
{
    m_cancelBtn = new QPushButton(cancelText, this);
    m_cancelBtn->setAccessibleName(cancelName);
    m_cancelBtn->setFixedSize(140, 36);
    m_startBtn = new VSuggestButton(startText, this);
    m_startBtn->setAccessibleName(startName);
    m_startBtn->setFixedSize(140, 36);
    // Start stays disabled until a row with a non-empty operate ID is chosen.
    m_startBtn->setEnabled(false);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setAlignment(Qt::AlignHCenter);
    buttonLayout->addWidget(m_cancelBtn);
    buttonLayout->addSpacing(10);
    buttonLayout->addWidget(m_startBtn);

    connect(m_cancelBtn, &QPushButton::clicked, this, &BackupChoiceWidget::cancel);
    connect(m_startBtn, &QPushButton::clicked, this, &BackupChoiceWidget::onStart);
    return buttonLayout;
}

void BackupChoiceWidget::clearRows(QList<BackupInfo> &backupInfoList)
{
    m_model->removeRows(0, m_model->rowCount());
    m_backupInfoMap.clear();
    // m_selectedOperateID is kept, but with the map empty onStart emits nothing until a row is
    // chosen again.
    m_startBtn->setEnabled(false);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Sorts the caller's list in place by descending startTime, so records appended in list order
    // show newest first.
    std::sort(backupInfoList.begin(), backupInfoList.end(),
              [](const BackupInfo &a, const BackupInfo &b) { return a.startTime > b.startTime; });
}

QRadioButton *BackupChoiceWidget::appendRow(const BackupInfo &info, const QList<QStandardItem *> &cells)
{
    // A repeated operate ID replaces the earlier record in the map while both rows stay in the
    // table.
    m_backupInfoMap.insert(info.operateID, info);
    m_model->appendRow(cells);

    auto *radio = new QRadioButton(m_tableView);
    radio->setFocusPolicy(Qt::NoFocus);
    // The radio sits over the first cell, which is the choose column, so cells must not be empty.
    m_tableView->setIndexWidget(cells.first()->index(), radio);
    connect(radio, &QRadioButton::clicked, this, &BackupChoiceWidget::onRadioClicked);
    return radio;
}

void BackupChoiceWidget::onThemeChange()
{
}

void BackupChoiceWidget::onBackupFileChanged(const QModelIndex &index)
{
    selectRow(index);
}

bool BackupChoiceWidget::selectRow(const QModelIndex &index)
{
    if (!m_model->itemFromIndex(index)) {
        qCritical() << "Select backup file failed, currItem is null";
        return false;
    }
    // The ID comes from the hidden column of the pressed row; an empty ID leaves Start as it was.
    m_selectedOperateID = m_model->index(index.row(), m_operateIdColumn).data().toString();
    if (!m_selectedOperateID.isEmpty())
        m_startBtn->setEnabled(true);
    if (auto *radio = qobject_cast<QRadioButton *>(m_tableView->indexWidget(m_model->index(index.row(), ChooseColumn))))
        radio->setChecked(true);
    return true;
}

void BackupChoiceWidget::onRadioClicked(bool checked)
{
    // Unchecking a radio disables Start without clearing the selected ID.
    if (!checked) {
        m_startBtn->setEnabled(false);
        return;
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, ChooseColumn);
        // The row is found by matching the sender against each row's index widget.
        if (m_tableView->indexWidget(index) == sender()) {
            onBackupFileChanged(index);
            return;
        }
    }
}

void BackupChoiceWidget::onStart()
{
    const auto found = m_backupInfoMap.constFind(m_selectedOperateID);
    if (found == m_backupInfoMap.constEnd())
        return;
    // The module may ask before it uses the record, and the page may be
    // refilled meanwhile: it gets a copy of its own.
    const BackupInfo chosen = *found;
    Q_EMIT start(chosen);
}
