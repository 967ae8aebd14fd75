/*
 * Builds the backup start page: a bold title, an icon-mode list view holding three fixed-size card
 * frames, and a Next button that starts disabled. Clicking a card checks that card alone and
 * enables Next. Next reads the checked row and emits the matching signal. For the clone row, it
 * first runs environment checks, and any failed check ends in a modal warning instead. The two
 * disk flags set through the setters feed only those clone checks.
 */
#include "immubackupwidget.h"

#include "cardlist.h"
#include "device.h"
#include "immubackupframe.h"
#include "sysroot.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vlistview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VListView;
using Vekta::Widget::VStyledItemDelegate;

namespace {

// These values must match the order in which initCards appends the cards; reordering the card list
// without updating them sends Next to the wrong action.
enum CardRow { SystemBackupRow = 0, DataBackupRow = 1, SystemCloneRow = 2 };

} // namespace

ImmuBackupWidget::ImmuBackupWidget(QWidget *parent)
    : QWidget(parent)
    , m_guiHelper(VGuiApplicationHelper::instance())
{
    setAccessibleName(QStringLiteral("immuBackupWidget"));
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &ImmuBackupWidget::onThemeChange);
    initUI();
}

void ImmuBackupWidget::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_encryptedOrLvm = encryptedOrLvm;
}

void ImmuBackupWidget::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_lvmOnCrypt = lvmOnCrypt;
}

void ImmuBackupWidget::onThemeChange(VGuiApplicationHelper::ColorType themeType)
{
    Q_UNUSED(themeType)
}

void ImmuBackupWidget::initUI()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 8, 0, 10);

    m_title = new VLabel(tr("Choose a backup way"));
    m_title->setAccessibleName(QStringLiteral("yraBackup_ChooseBackupWay"));
    m_title->setAlignment(Qt::AlignLeft);
    m_title->setFixedHeight(35);
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T3);
    QFont font = m_title->font();
    font.setWeight(QFont::Bold);
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(Qt::black));
    m_title->setPalette(palette);
    auto *titleLayout = new QHBoxLayout;
    titleLayout->setContentsMargins(12, 0, 0, 0);
    titleLayout->addWidget(m_title);
    mainLayout->addLayout(titleLayout);
    mainLayout->addSpacing(90);

    m_listView = new VListView(this);
    m_listView->setAccessibleName(QStringLiteral("yraBackup_BackupListView"));
    m_listView->setFixedSize(815, 600);
    m_listView->setContentsMargins(0, 0, 0, 0);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setDragEnabled(false);
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->clearSelection();
    m_listView->clearFocus();
    m_listView->clearMask();
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setViewportMargins(0, 0, 0, 0);
    m_listView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_listView->setSpacing(40);
    m_listView->setItemSize(QSize(218, 218));
    m_listView->setTextElideMode(Qt::ElideRight);
    m_listView->setBackgroundType(VStyledItemDelegate::RoundedBackground);
    // The three cards take one row of the list's width exactly; a place kept
    // for a scroll bar would push the third to a second row.
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_model = new QStandardItemModel(m_listView);
    m_listView->setModel(m_model);
    auto *listLayout = new QHBoxLayout;
    listLayout->setContentsMargins(-90, 0, 0, 0);
    listLayout->addWidget(m_listView);
    mainLayout->addLayout(listLayout);
    mainLayout->addStretch();

    m_nextButton = new QPushButton(tr("Next"));
    m_nextButton->setAccessibleName(QStringLiteral("yraBackup_Next"));
    m_nextButton->setFixedSize(200, 36);
    // Next is enabled by the first checked card in onItemChanged; nothing on this page disables it
    // again.
    m_nextButton->setEnabled(false);
    auto *nextLayout = new QHBoxLayout;
    nextLayout->setContentsMargins(13, 0, 13, 0);
    nextLayout->addWidget(m_nextButton, 4);
    mainLayout->addLayout(nextLayout);

    initCards();
    connect(m_nextButton, &QPushButton::clicked, this, &ImmuBackupWidget::onNext);
}

// Each card is an empty model item with an ImmuBackupFrame placed over its cell. The frame draws
// the card and sends the clicks, while the item only gives the cell its place and, where set, its
// accessible text. The clone card has no accessible text, so no role is set for it.
void ImmuBackupWidget::initCards()
{
    struct Card
    {
        QString title;
        QString description;
        QString icon;
        QString accessibleText;
    };
    const QList<Card> cards{
        {tr("System Backup"),
         tr("Back up the partitions and directories that store system files, to resist system breakdown"),
         QStringLiteral(":/resources/icons/v25/system_backup.svg"), QStringLiteral("yra_SystemBackup")},
        {tr("Data Backup"), tr("Specify files and directories to back up, so as to avoid data loss or damage"),
         QStringLiteral(":/resources/icons/v25/user_data_backup.svg"), QStringLiteral("yra_DataBackup")},
        {tr("System Clone"), tr("One click clone the system and data, and can be installed to other device"),
         QStringLiteral(":/resources/icons/v25/system_clone.svg"), QString()},
    };

    for (const Card &card : cards) {
        // The icon paths are collected in row order, matching the model rows.
        m_iconPaths << card.icon;
        auto *item = new QStandardItem;
        if (!card.accessibleText.isEmpty())
            item->setData(card.accessibleText, Qt::AccessibleTextRole);
        m_model->appendRow(item);

        auto *frame = new ImmuBackupFrame(card.title, card.description, card.icon, m_listView);
        frame->setDescriptionVisible(true);
        frame->setItemLayout(1002);
        frame->setFixedSize(218, 218);
        frame->setIconPixmap(card.icon, QSize(122, 122));
        frame->initLayout();
        // item->index() is valid only after appendRow, so the frame can be placed only after the
        // row is in the model.
        m_listView->setIndexWidget(item->index(), frame);
        connect(frame, &ItemFrame::clicked, this, &ImmuBackupWidget::onItemChanged);
    }
}

// Only a click that leaves the frame checked counts. sender() names the frame that was clicked, so
// this works only when the slot is reached through a signal. A direct call gives a null sender.
void ImmuBackupWidget::onItemChanged(bool checked)
{
    if (!checked)
        return;
    CardList::checkOnly(m_listView, sender());
    m_nextButton->setEnabled(true);
}

void ImmuBackupWidget::onNext()
{
    // The check mark is the user's choice; the list's current index moves
    // with the arrow keys and may stand on another card.
    switch (CardList::checkedRow(m_listView)) {
    case SystemBackupRow:
        Q_EMIT notifySystemBackup();
        break;
    case DataBackupRow:
        Q_EMIT notifyDataBackup();
        break;
    case SystemCloneRow:
        systemCloneItemClicked();
        break;
    default:
        break;
    }
}

// The checks run in a fixed order. An fstab that gives no system mount points rules out a clone
// first. The encrypted-LVM flag is tested before the broader flag, so its more specific message
// wins when both are set. Only when every check passes is the clone signal sent.
void ImmuBackupWidget::systemCloneItemClicked()
{
    QStringList mountPoints;
    if (!Device::getFstabSystemMountPoints(SysRoot::path(QStringLiteral("/etc/fstab")), mountPoints)) {
        showWarningDialog(tr("System clone is not supported in the current environment."));
        return;
    }
    if (m_lvmOnCrypt) {
        showWarningDialog(tr("Your system contains encrypted partition, system clone is not supported."));
        return;
    }
    if (m_encryptedOrLvm) {
        showWarningDialog(tr("System clone is not supported in the current environment."));
        return;
    }
    Q_EMIT notifySystemClone();
}

// exec() blocks until the user closes the dialog, and the dialog lives on the stack, so it is
// destroyed when this returns.
void ImmuBackupWidget::showWarningDialog(const QString &message)
{
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.moveToCenter();
    dialog.exec();
}
