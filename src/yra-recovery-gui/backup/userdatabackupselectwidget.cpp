/*
 * Builds the data-selection page: a title, a check-box tree over a QStandardItemModel, a
 * destination combo, a spinner and tips row, then Cancel and Next. A click on a row sets its box,
 * pushes that state down to every descendant and up through every ancestor, then recomputes the
 * header box and Next. The view can also toggle a box on its own before the click arrives. Two
 * flags, m_clickInProgress and m_checkBoxChanged, decide whether such a toggle is kept or whether
 * the click toggles the row itself. getExcludeItems reads the final states back, and
 * DestinationPartitions fills the combo and resolves the chosen UUID.
 */
#include "userdatabackupselectwidget.h"

#include "destinationpartitions.h"
#include "selectfiletreeview.h"
#include "userdatatree.h"
#include "vcombobox.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vspinner.h"
#include "vsuggestbutton.h"
#include "widgetfont.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VComboBox;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VSpinner;
using Vekta::Widget::VSuggestButton;

// onThemeChange is connected first and then called once, so the tree gets the current theme before
// any change signal arrives.
UserDataBackupSelectWidget::UserDataBackupSelectWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("UserDataBackupSelectWidget"));
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &UserDataBackupSelectWidget::onThemeChange);
    initUI();
    onThemeChange();
}

void UserDataBackupSelectWidget::initUI()
{
    setFocusPolicy(Qt::NoFocus);
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 20, 10, 10);
    mainLayout->setAlignment(Qt::AlignHCenter);

    auto *title = new VLabel(tr("Data Backup"), this);
    title->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_DataBackupTitle"));
    title->setAlignment(Qt::AlignCenter);
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T4);
    WidgetFont::setWeight(title, QFont::Bold);
    mainLayout->addWidget(title);

    auto *subTitle = new VLabel(tr("Select the data to back up and customize a backup location."), this);
    subTitle->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_DataBackupSubTitle"));
    subTitle->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(subTitle);

    // Parented to the page, so the model lives as long as the page does.
    m_model = new QStandardItemModel(this);
    // The name that makes the table header show its check-all box.
    m_model->setObjectName(QStringLiteral("ID_UserDataBackupSelectWidget"));
    m_treeView = new SelectFileTreeView(this);
    m_treeView->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_TreeView"));
    m_treeView->setModel(m_model);
    m_treeView->setItemsExpandable(true);
    m_treeView->header()->setSortIndicatorShown(false);
    // Starts with nothing checked; setItems recomputes the header and Next from the filled states.
    m_treeView->setAllItemsChecked(false);
    mainLayout->addWidget(m_treeView);
    mainLayout->addSpacing(20);

    auto *destRow = new QHBoxLayout;
    auto *destLabel = new VLabel(tr("Backup directory"), this);
    destLabel->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_BackupDirectory"));
    destLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    destRow->addWidget(destLabel);
    destRow->addSpacing(8);
    m_destCombo = new VComboBox(this);
    m_destCombo->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_ComboBox"));
    m_destCombo->setFixedWidth(734);
    destRow->addWidget(m_destCombo);
    mainLayout->addLayout(destRow);
    mainLayout->addSpacing(10);

    auto *tipsRow = new QHBoxLayout;
    tipsRow->addStretch();
    m_spinner = new VSpinner(this);
    m_spinner->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_VSpinner"));
    m_spinner->setFocusPolicy(Qt::NoFocus);
    m_spinner->setFixedSize(16, 16);
    // Hidden until startSpinner.
    m_spinner->setVisible(false);
    tipsRow->addWidget(m_spinner);
    tipsRow->addSpacing(10);
    m_tipsLabel = new VLabel(this);
    m_tipsLabel->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_Tips"));
    m_tipsLabel->setAlignment(Qt::AlignCenter);
    m_tipsLabel->setFocusPolicy(Qt::NoFocus);
    m_tipsLabel->setStyleSheet(QStringLiteral("QLabel {color: #FF5736;}"));
    tipsRow->addWidget(m_tipsLabel);
    tipsRow->addStretch();
    mainLayout->addLayout(tipsRow);
    mainLayout->addSpacing(10);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setAlignment(Qt::AlignHCenter);
    m_cancelButton = new QPushButton(tr("Cancel", "button"), this);
    m_cancelButton->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_Cancel"));
    m_cancelButton->setFixedSize(140, 36);
    buttonRow->addWidget(m_cancelButton);
    m_nextButton = new VSuggestButton(tr("Next"), this);
    m_nextButton->setAccessibleName(QStringLiteral("yra_UserDataBackupSelect_Next"));
    m_nextButton->setFixedSize(140, 36);
    buttonRow->addWidget(m_nextButton);
    mainLayout->addLayout(buttonRow);

    // The flag scheme expects a box toggled by the view to raise itemChanged before clicked; a
    // click elsewhere on the row raises only clicked.
    connect(m_treeView, &SelectFileTreeView::clicked, this, &UserDataBackupSelectWidget::onItemClicked);
    connect(m_treeView, &SelectFileTreeView::checkAllChanged, this, &UserDataBackupSelectWidget::onCheckAllChanged);
    connect(m_model, &QStandardItemModel::itemChanged, this, &UserDataBackupSelectWidget::onTreeViewItemChanged);
    connect(m_cancelButton, &QPushButton::clicked, this, &UserDataBackupSelectWidget::cancel);
    connect(m_nextButton, &QPushButton::clicked, this, &UserDataBackupSelectWidget::next);
    // Choosing another destination clears the tips, so a warning about the previous choice does
    // not linger.
    connect(m_destCombo, &VComboBox::currentIndexChanged, this,
            &UserDataBackupSelectWidget::onComboBoxCurrentIndexChanged);
}

void UserDataBackupSelectWidget::onThemeChange()
{
    UserDataTree::applyTheme(m_treeView);
}

// After the model is refilled, the header box and Next must be recomputed from the new check
// states.
void UserDataBackupSelectWidget::setItems(const QList<FileItem> &items)
{
    UserDataTree::fill(m_model, m_treeView, items, true, {tr("Name"), tr("Type"), tr("Directory"), tr("File")});
    updateCheckAllState();
}

// Fully ticked rows are skipped, and unticked rows are added without children. A partly ticked row
// is added with only its direct children that are Unchecked: a folder with A ticked and B unticked
// gives one entry whose children are [B].
QList<FileItem> UserDataBackupSelectWidget::getExcludeItems() const
{
    QList<FileItem> excluded;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *nameItem = m_model->item(row, 0);
        const Qt::CheckState state = nameItem->checkState();
        if (state == Qt::Checked)
            continue;
        FileItem entry = UserDataTree::entryOf(nameItem, m_model->item(row, 1), tr("Directory"));
        if (state == Qt::PartiallyChecked) {
            for (int childRow = 0; childRow < nameItem->rowCount(); ++childRow) {
                const QStandardItem *child = nameItem->child(childRow, 0);
                if (child->checkState() == Qt::Unchecked)
                    entry.children.append(UserDataTree::entryOf(child, nameItem->child(childRow, 1), tr("Directory")));
            }
        }
        excluded.append(entry);
    }
    return excluded;
}

void UserDataBackupSelectWidget::setPartitionData(const QJsonObject &disks)
{
    DestinationPartitions::fill(disks, m_destCombo, m_partitions);
}

// With no partitions the user is warned and an empty string comes back. An unsupported file system
// also warns, but the UUID destinationUuid returned is still passed on.
QString UserDataBackupSelectWidget::getDestUUID()
{
    if (m_partitions.isEmpty()) {
        showWarning(tr("Please insert a removable disk, supported format: ext4, btrfs, xfs"));
        return QString();
    }
    bool unsupported = false;
    const QString uuid = DestinationPartitions::destinationUuid(m_destCombo, m_partitions, &unsupported);
    if (unsupported)
        showWarning(QObject::tr("The file system of the device is unsupported. Please select one in ext4, btrfs, xfs format."));
    return uuid;
}

QString UserDataBackupSelectWidget::getDestText() const
{
    return m_destCombo->currentText();
}

void UserDataBackupSelectWidget::setTips(const QString &text)
{
    m_tipsLabel->setText(text);
}

void UserDataBackupSelectWidget::setTipsStyleSheet(const QString &styleSheet)
{
    m_tipsLabel->setStyleSheet(styleSheet);
}

void UserDataBackupSelectWidget::startSpinner()
{
    m_spinner->setVisible(true);
    m_spinner->start();
}

void UserDataBackupSelectWidget::stopSpinner()
{
    m_spinner->stop();
    m_spinner->setVisible(false);
}

// Only Next is affected; a later tick runs updateCheckAllState or onCheckAllChanged, which can
// enable it again.
void UserDataBackupSelectWidget::setControlsEnabled(bool enabled)
{
    m_nextButton->setEnabled(enabled);
}

void UserDataBackupSelectWidget::onComboBoxCurrentIndexChanged(int index)
{
    Q_UNUSED(index)
    m_tipsLabel->clear();
}

// Item changes raised by the page's own setCheckState calls are ignored here because
// m_clickInProgress is set.
void UserDataBackupSelectWidget::onTreeViewItemChanged(QStandardItem *item)
{
    Q_UNUSED(item)
    // A change outside a click's own handling is the view toggling a box.
    if (!m_clickInProgress)
        m_checkBoxChanged = true;
}

// The row's column-0 item carries the box whichever column was clicked. Without a prior view
// toggle the state flips: Unchecked becomes Checked, and Checked or partly ticked becomes
// Unchecked, taking all descendants with it.
void UserDataBackupSelectWidget::onItemClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Set before any setCheckState below, so the itemChanged signals they raise do not set
    // m_checkBoxChanged for the next click.
    m_clickInProgress = true;
    QStandardItem *item = m_model->itemFromIndex(index.siblingAtColumn(0));
    Qt::CheckState state;
    if (m_checkBoxChanged) {
        // The view has toggled the box already: keep what it set.
        state = item->checkState();
        m_checkBoxChanged = false;
    } else {
        state = item->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
        item->setCheckState(state);
    }
    if (item->hasChildren())
        setChildrenCheckState(item, state);
    if (item->parent())
        updateParentCheckState(item->parent());
    updateCheckAllState();
    m_clickInProgress = false;
}

// Recurses through every level, not only direct children.
void UserDataBackupSelectWidget::setChildrenCheckState(QStandardItem *item, Qt::CheckState state)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row, 0);
        child->setCheckState(state);
        if (child->hasChildren())
            setChildrenCheckState(child, state);
    }
}

// Walks from the given item up to the root. At each level a child counts as ticked unless it is
// Unchecked, so a partly ticked child counts. With three children, one partly ticked and two
// unticked, ticked is 1 and the ancestor becomes PartiallyChecked.
void UserDataBackupSelectWidget::updateParentCheckState(QStandardItem *item)
{
    for (QStandardItem *ancestor = item; ancestor; ancestor = ancestor->parent()) {
        const int count = ancestor->rowCount();
        int ticked = 0;
        for (int row = 0; row < count; ++row) {
            if (ancestor->child(row, 0)->checkState() != Qt::Unchecked)
                ++ticked;
        }
        if (ticked == count)
            ancestor->setCheckState(Qt::Checked);
        else if (ticked == 0)
            ancestor->setCheckState(Qt::Unchecked);
        else
            ancestor->setCheckState(Qt::PartiallyChecked);
    }
}

// Any partly ticked top-level row makes the header partial and enables Next at once. Otherwise, 2
// ticked of 5 gives a partial header with Next enabled. An empty model gives count 0 and checked
// 0, so the header is Unchecked and Next is disabled.
void UserDataBackupSelectWidget::updateCheckAllState()
{
    const int count = m_model->rowCount();
    int checked = 0;
    for (int row = 0; row < count; ++row) {
        const Qt::CheckState state = m_model->item(row, 0)->checkState();
        if (state == Qt::PartiallyChecked) {
            m_treeView->setCheckState(Qt::PartiallyChecked);
            m_nextButton->setEnabled(true);
            return;
        }
        if (state == Qt::Checked)
            ++checked;
    }
    if (checked == 0)
        m_treeView->setCheckState(Qt::Unchecked);
    else if (checked >= count)
        m_treeView->setCheckState(Qt::Checked);
    else
        m_treeView->setCheckState(Qt::PartiallyChecked);
    m_nextButton->setEnabled(checked > 0);
}

// A partial state from the header is ignored: only a full tick or untick is applied to the rows.
void UserDataBackupSelectWidget::onCheckAllChanged(Qt::CheckState checkState)
{
    if (checkState == Qt::PartiallyChecked)
        return;
    // Only top-level rows and their direct children are set; deeper descendants keep their states.
    // The flag keeps these changes from counting as a view toggle.
    m_clickInProgress = true;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row, 0);
        item->setCheckState(checkState);
        for (int childRow = 0; childRow < item->rowCount(); ++childRow)
            item->child(childRow, 0)->setCheckState(checkState);
    }
    m_clickInProgress = false;
    m_nextButton->setEnabled(checkState == Qt::Checked);
}

// exec blocks until the user closes the dialog, so getDestUUID returns only after the warning is
// dismissed.
void UserDataBackupSelectWidget::showWarning(const QString &message)
{
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.move(geometry().center());
    dialog.moveToCenter();
    dialog.exec();
}
