#include "userdatarestorewidget.h"

#include "baseitemdelegate.h"
#include "basetableview.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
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
using Vekta::Widget::VSuggestButton;

namespace {

enum Column { ChooseColumn = 0, TimeColumn, TypeColumn, UserColumn, NoteColumn, OperateIDColumn };

const QString WarningStyleSheet = QStringLiteral(
    "QLabel {font-family: SourceHanSansSC, SourceHanSansSC-Medium;font-size: 14px;font-weight: 500;color: #ff5736;}");

QStandardItem *cell(const QString &text, const QString &operateID, const char *suffix)
{
    auto *item = new QStandardItem(text);
    item->setData(QString(operateID + QLatin1String(suffix)), Qt::AccessibleTextRole);
    return item;
}

} // namespace

UserDataRestoreWidget::UserDataRestoreWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new QStandardItemModel)
{
    setAccessibleName(QStringLiteral("UserDataRestoreWidget"));
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &UserDataRestoreWidget::onThemeChange);
    initUI();
    onThemeChange();
}

UserDataRestoreWidget::~UserDataRestoreWidget()
{
    // The table goes with the page; the model has no parent.
    delete m_tableView;
    m_tableView = nullptr;
    delete m_model;
}

void UserDataRestoreWidget::initUI()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(62, 20, 62, 10);
    mainLayout->setAlignment(Qt::AlignHCenter);

    auto *title = new VLabel(tr("Data Restore"), this);
    title->setAccessibleName(QStringLiteral("yraDataRestore_DataRestoreTitle"));
    title->setAlignment(Qt::AlignCenter);
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T2);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setBrush(QPalette::All, QPalette::BrightText, QBrush(QColor(QStringLiteral("#001a2e"))));
    title->setPalette(titlePalette);
    mainLayout->addWidget(title);
    mainLayout->addSpacing(4);

    auto *subTitle = new VLabel(tr("Select a backup file and restore your data from it."), this);
    subTitle->setAccessibleName(QStringLiteral("yraDataRestore_DataRestoreSubTitle"));
    subTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont subFont = subTitle->font();
    subFont.setPixelSize(14);
    subFont.setWeight(QFont::DemiBold);
    subTitle->setFont(subFont);
    VFontSizeManager::instance()->bind(subTitle, VFontSizeManager::T5);
    QPalette subPalette = subTitle->palette();
    subPalette.setBrush(QPalette::All, QPalette::BrightText, QBrush(Qt::black));
    subTitle->setPalette(subPalette);
    mainLayout->addWidget(subTitle);
    mainLayout->addSpacing(10);

    m_tableView = new BaseTableView(this);
    m_tableView->setAccessibleName(QStringLiteral("yraDataRestore_TableView"));
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new BaseItemDelegate(this));
    initTableView();
    mainLayout->addWidget(m_tableView);
    mainLayout->addStretch();

    m_tipsLabel = new VLabel(this);
    m_tipsLabel->setAlignment(Qt::AlignHCenter);
    m_tipsLabel->setWordWrap(true);
    m_tipsLabel->setAccessibleName(QStringLiteral("yraDataRestore_tipsLabel"));
    m_tipsLabel->hide();
    mainLayout->addWidget(m_tipsLabel);
    mainLayout->addSpacing(10);

    auto *warning = new VLabel(tr("Attention: The existing data will be overwritten. Please proceed carefully!"), this);
    warning->setAccessibleName(QStringLiteral("yraDataRestore_WarningLabel"));
    warning->setAlignment(Qt::AlignHCenter);
    warning->setWordWrap(true);
    warning->setStyleSheet(WarningStyleSheet);
    mainLayout->addWidget(warning);
    mainLayout->addSpacing(10);

    m_cancelBtn = new QPushButton(tr("Cancel", "button"), this);
    m_cancelBtn->setAccessibleName(QStringLiteral("yraDataRestore_Cancel"));
    m_cancelBtn->setFixedSize(140, 36);
    m_startBtn = new VSuggestButton(tr("Start Restore"), this);
    m_startBtn->setAccessibleName(QStringLiteral("yraDataRestore_Restore"));
    m_startBtn->setFixedSize(140, 36);
    m_startBtn->setEnabled(false);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setAlignment(Qt::AlignHCenter);
    buttonLayout->addWidget(m_cancelBtn);
    buttonLayout->addSpacing(10);
    buttonLayout->addWidget(m_startBtn);
    mainLayout->addLayout(buttonLayout);

    connect(m_tableView, &QAbstractItemView::pressed, this, &UserDataRestoreWidget::onBackupFileChanged);
    connect(m_cancelBtn, &QPushButton::clicked, this, &UserDataRestoreWidget::cancel);
    connect(m_startBtn, &QPushButton::clicked, this, &UserDataRestoreWidget::onStart);
}

void UserDataRestoreWidget::initTableView()
{
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSortingEnabled(false);
    m_tableView->setFocusPolicy(Qt::NoFocus);

    const QStringList headers{QString(), tr("Time"), tr("Type"), tr("User"), tr("Note"), QString()};
    const QStringList accessibleTexts{
        QStringLiteral("HeaderChooseItem"), QStringLiteral("HeaderTime"), QStringLiteral("HeaderType"),
        QStringLiteral("HeaderUser"),       QStringLiteral("HeaderNote"), QStringLiteral("HeaderOptIdItem")};
    for (int column = 0; column < headers.size(); ++column) {
        auto *item = new QStandardItem(headers.at(column));
        item->setData(accessibleTexts.at(column), Qt::AccessibleTextRole);
        if (column >= TimeColumn && column <= NoteColumn)
            item->setData(Qt::AlignVCenter, Qt::TextAlignmentRole);
        m_model->setHorizontalHeaderItem(column, item);
    }

    m_tableView->setFixedHeight(288);
    m_tableView->header()->setSortIndicatorShown(false);
    const int widths[] = {3, 170, 130, 180, 140, 5};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_tableView->setColumnWidth(column, widths[column]);
    m_tableView->hideColumn(OperateIDColumn);
    m_tableView->m_leftMargin = m_tableView->columnWidth(ChooseColumn);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setDragEnabled(false);
    m_tableView->header()->setSectionsMovable(false);
    m_tableView->header()->setSectionResizeMode(QHeaderView::Fixed);
}

void UserDataRestoreWidget::setData(QList<BackupInfo> &backupInfoList)
{
    m_model->removeRows(0, m_model->rowCount());
    m_backupInfoMap.clear();
    m_startBtn->setEnabled(false);

    std::sort(backupInfoList.begin(), backupInfoList.end(),
              [](const BackupInfo &a, const BackupInfo &b) { return a.startTime > b.startTime; });

    for (auto it = backupInfoList.crbegin(); it != backupInfoList.crend(); ++it) {
        const BackupInfo &info = *it;
        const QString &id = info.operateID;
        m_backupInfoMap.insert(id, info);
        const QString time =
            QDateTime::fromSecsSinceEpoch(qint64(info.startTime)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString type = info.operateType == 2 ? tr("Data backup") : QString();
        auto *idItem = cell(id, id, "_optIdItem");
        idItem->setSelectable(false);
        const QList<QStandardItem *> row{cell(QString(), id, "_chooseItem"), cell(time, id, "_timeItem"),
                                         cell(type, id, "_typeItem"),        cell(info.username, id, "_userItem"),
                                         cell(info.remark, id, "_remarkItem"), idItem};
        m_model->appendRow(row);

        auto *radio = new QRadioButton(m_tableView);
        radio->setAccessibleName(QString(id + QLatin1String("_RadioButton")));
        radio->setAccessibleDescription(QString::number(m_model->rowCount() - 1));
        radio->setFocusPolicy(Qt::NoFocus);
        m_tableView->setIndexWidget(row.first()->index(), radio);
        connect(radio, &QRadioButton::clicked, this, &UserDataRestoreWidget::onRadioClicked);
    }
}

void UserDataRestoreWidget::onThemeChange()
{
}

void UserDataRestoreWidget::onBackupFileChanged(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (!m_model->itemFromIndex(index)) {
        qCritical() << "Select backup file failed, currItem is null";
        return;
    }
    m_selectedOperateID = m_model->index(index.row(), OperateIDColumn).data().toString();
    if (!m_selectedOperateID.isEmpty())
        m_startBtn->setEnabled(true);
    qDebug() << "UserDataRestoreWidget::onBackupFileChanged, operateID =" << m_selectedOperateID;
    if (auto *radio = qobject_cast<QRadioButton *>(m_tableView->indexWidget(m_model->index(index.row(), 0))))
        radio->setChecked(true);
}

void UserDataRestoreWidget::onRadioClicked(bool checked)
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

void UserDataRestoreWidget::onStart()
{
    const auto found = m_backupInfoMap.constFind(m_selectedOperateID);
    if (found == m_backupInfoMap.constEnd())
        return;
    // The page may be refilled before the module is done with the record.
    const BackupInfo chosen = *found;
    Q_EMIT start(chosen);
}

void UserDataRestoreWidget::setTips(const QString &tips, bool plainStyle)
{
    m_tipsLabel->setText(tips);
    m_tipsLabel->setStyleSheet(plainStyle ? QString() : WarningStyleSheet);
    m_tipsLabel->setVisible(!tips.isEmpty());
}

void UserDataRestoreWidget::setTipsStyleSheet(const QString &styleSheet)
{
    m_tipsLabel->setStyleSheet(styleSheet);
}
