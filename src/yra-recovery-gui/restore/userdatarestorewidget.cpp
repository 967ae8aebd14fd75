/*
 * Builds the data-restore page: a title, a subtitle, a table of the user's data backups (time,
 * type, user, note), a hidden tips label, a warning, and Cancel and Start Restore buttons. Every
 * cell and radio button gets an accessible name or text made from the record's operateID plus a
 * fixed suffix, so each can be told apart. setData clears the rows through the base class, then
 * appends one row per record from the back of the list. onBackupFileChanged hands a valid index to
 * the base's selectRow, which decides whether a row becomes the selection.
 */
#include "userdatarestorewidget.h"

#include "basetableview.h"
#include "vfontsizemanager.h"
#include "vlabel.h"

#include <QDebug>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// Six columns; the order must match the headers, the widths and the accessibleTexts list in
// initTableView.
enum Column { ChooseColumn = 0, TimeColumn, TypeColumn, UserColumn, NoteColumn, OperateIDColumn };

// Gives the cell an accessible text of operateID followed by the suffix; for example, ID "abc"
// with "_timeItem" gives "abc_timeItem".
QStandardItem *cell(const QString &text, const QString &operateID, const char *suffix)
{
    auto *item = new QStandardItem(text);
    item->setData(QString(operateID + QLatin1String(suffix)), Qt::AccessibleTextRole);
    return item;
}

} // namespace

UserDataRestoreWidget::UserDataRestoreWidget(QWidget *parent)
    : BackupChoiceWidget(OperateIDColumn, parent)
{
    setAccessibleName(QStringLiteral("UserDataRestoreWidget"));
    initUI();
    onThemeChange();
}

void UserDataRestoreWidget::initUI()
{
    auto *mainLayout = new QVBoxLayout(this);
    // Wider side margins than the system-restore page, which uses 10.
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
    // A fixed color brush for BrightText, set on all color groups, so it does not change between
    // active and inactive states.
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

    createTableView(QStringLiteral("yraDataRestore_TableView"));
    initTableView();
    mainLayout->addWidget(m_tableView);
    mainLayout->addStretch();

    m_tipsLabel = new VLabel(this);
    m_tipsLabel->setAlignment(Qt::AlignHCenter);
    m_tipsLabel->setWordWrap(true);
    m_tipsLabel->setAccessibleName(QStringLiteral("yraDataRestore_tipsLabel"));
    // Hidden until setTips receives text that is not empty.
    m_tipsLabel->hide();
    mainLayout->addWidget(m_tipsLabel);
    mainLayout->addSpacing(10);

    mainLayout->addWidget(
        createWarningLabel(tr("Attention: The existing data will be overwritten. Please proceed carefully!"),
                           QStringLiteral("yraDataRestore_WarningLabel")));
    mainLayout->addSpacing(10);

    mainLayout->addLayout(createButtonRow(tr("Cancel", "button"), QStringLiteral("yraDataRestore_Cancel"),
                                          tr("Start Restore"), QStringLiteral("yraDataRestore_Restore")));
}

void UserDataRestoreWidget::initTableView()
{
    initTable({QString(), tr("Time"), tr("Type"), tr("User"), tr("Note"), QString()}, {3, 170, 130, 180, 140, 5},
              TimeColumn);
    const QStringList accessibleTexts{
        QStringLiteral("HeaderChooseItem"), QStringLiteral("HeaderTime"), QStringLiteral("HeaderType"),
        QStringLiteral("HeaderUser"),       QStringLiteral("HeaderNote"), QStringLiteral("HeaderOptIdItem")};
    // Counts on initTable having made six header items; horizontalHeaderItem returns null for a
    // column that has no item, and the call on it would then fail.
    for (int column = 0; column < accessibleTexts.size(); ++column)
        m_model->horizontalHeaderItem(column)->setData(accessibleTexts.at(column), Qt::AccessibleTextRole);
    // The indicator is hidden; this does not turn sorting itself on or off.
    m_tableView->header()->setSortIndicatorShown(false);
}

void UserDataRestoreWidget::setData(QList<BackupInfo> &backupInfoList)
{
    clearRows(backupInfoList);
    for (auto it = backupInfoList.crbegin(); it != backupInfoList.crend(); ++it) {
        const BackupInfo &info = *it;
        const QString &id = info.operateID;
        // Only operateType 2 gets a Type text; every other type leaves the cell empty.
        const QString type = info.operateType == 2 ? tr("Data backup") : QString();
        auto *idItem = cell(id, id, "_optIdItem");
        // The operateID cell cannot be selected, so a click there selects nothing.
        idItem->setSelectable(false);
        // appendRow returns the radio button it placed in the row, so the row's own ID can be put
        // on it.
        QRadioButton *radio = appendRow(info, {cell(QString(), id, "_chooseItem"), cell(startTimeText(info), id, "_timeItem"),
                                               cell(type, id, "_typeItem"), cell(info.username, id, "_userItem"),
                                               cell(info.remark, id, "_remarkItem"), idItem});
        radio->setAccessibleName(QString(id + QLatin1String("_RadioButton")));
        // The row was just appended, so its index is rowCount() - 1: the first row gets "0", the
        // second "1".
        radio->setAccessibleDescription(QString::number(m_model->rowCount() - 1));
    }
}

void UserDataRestoreWidget::onBackupFileChanged(const QModelIndex &index)
{
    // isValid is checked first, so selectRow never receives an invalid index; the log line appears
    // only when selectRow reports that it took the row.
    if (index.isValid() && selectRow(index))
        qDebug() << "UserDataRestoreWidget::onBackupFileChanged, operateID =" << m_selectedOperateID;
}

void UserDataRestoreWidget::setTips(const QString &tips, bool plainStyle)
{
    m_tipsLabel->setText(tips);
    // plainStyle clears the style sheet; otherwise the base class's warning style is applied.
    m_tipsLabel->setStyleSheet(plainStyle ? QString() : warningStyleSheet());
    // Empty text hides the label, so clearing the tips also takes the line off the page.
    m_tipsLabel->setVisible(!tips.isEmpty());
}

void UserDataRestoreWidget::setTipsStyleSheet(const QString &styleSheet)
{
    // Only the style changes; the text and whether the label is shown stay as they are.
    m_tipsLabel->setStyleSheet(styleSheet);
}
