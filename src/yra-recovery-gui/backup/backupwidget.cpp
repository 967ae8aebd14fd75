/*
 * The backup start page reads a saved layout setting, which picks large cards or wide rows. Two
 * list items each carry a card widget as their index widget. Checking a card enables Next, and
 * Next emits notifySystemBackup or notifyDataBackup according to the checked row. initUI sets the
 * view mode and sizes before initCards places the cards.
 */
#include "backupwidget.h"

#include "cardlist.h"
#include "helpdialog.h"
#include "itemframe.h"
#include "utils.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vlistview.h"
#include "widgetfont.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VListView;
using Vekta::Widget::VStyledItemDelegate;

namespace {

// The settings file's module number of the backup start page.
constexpr int BackupLayoutModule = 1;

// These numbers follow the order of the titles list in initCards; changing one needs the other.
enum CardRow { SystemBackupRow = 0, DataBackupRow = 1 };

} // namespace

BackupWidget::BackupWidget(QWidget *parent)
    : ClassicStartPage(parent)
    , m_iconPaths{QStringLiteral(":/resources/icons/system_backup.svg"),
                  QStringLiteral(":/resources/icons/data_backup.svg")}
    , m_guiHelper(VGuiApplicationHelper::instance())
    , m_isUyghur(Utils::isUyghurLocale())
{
    setAccessibleName(QStringLiteral("backupWidget"));
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &BackupWidget::onThemeChange);
    initUI();
}

// A failed read is logged and its -1 is returned as is; initUI then compares it with the card
// layout like any other value.
int BackupWidget::getBackupUiLayoutType()
{
    const int layout = Utils::getUiLayout(BackupLayoutModule);
    if (layout == -1)
        qCritical() << Q_FUNC_INFO << "getBackupUiLayoutType failed";
    return layout;
}

void BackupWidget::initUI()
{
    const int layout = getBackupUiLayoutType();
    // Only ItemFrame::BackupCardLayout gives cards; every other value builds the row layout. This
    // flag then drives the margins, spacing, sizes and help row.
    const bool cards = layout == ItemFrame::BackupCardLayout;

    auto *mainLayout = new QVBoxLayout(this);
    if (cards)
        mainLayout->setContentsMargins(0, 20, 0, 10);
    else
        mainLayout->setContentsMargins(0, 50, 0, 5);

    m_title = new VLabel(tr("Choose a backup way"));
    m_title->setAccessibleName(QStringLiteral("yraBackup_ChooseBackupWay"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(35);
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T6);
    WidgetFont::setWeight(m_title, QFont::Medium);
    QPalette palette = m_title->palette();
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(Qt::black));
    m_title->setPalette(palette);
    mainLayout->addWidget(m_title, 0, Qt::AlignHCenter);

    m_listView = new VListView(this);
    m_listView->setAccessibleName(QStringLiteral("yraBackup_BackupListView"));
    m_model = new QStandardItemModel(m_listView);
    m_listView->setModel(m_model);
    mainLayout->addSpacing(cards ? 50 : 8);
    // In the Uyghur locale the list gets a fixed, centred size (500x500 with cards, 600x500 with
    // rows). Otherwise it takes stretch 4 of the page.
    if (m_isUyghur) {
        m_listView->setFixedSize(cards ? QSize(500, 500) : QSize(600, 500));
        mainLayout->addWidget(m_listView, 0, Qt::AlignHCenter);
    } else {
        // The room of the page in both layouts: at its own size hint the
        // list is lower than one row of cards, which it then scrolls.
        mainLayout->addWidget(m_listView, 4);
    }
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setDragEnabled(false);
    m_listView->clearSelection();
    m_listView->clearFocus();
    m_listView->clearMask();
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    mainLayout->addStretch();

    m_nextButton = new QPushButton(tr("Next"));
    m_nextButton->setAccessibleName(QStringLiteral("yraBackup_Next"));
    m_nextButton->setFixedSize(200, 36);
    // Next stays disabled until onItemChanged sees the first checked card.
    m_nextButton->setEnabled(false);

    auto *bottomLayout = new QHBoxLayout;
    // Only the card layout gets the help label and dialog, with Next placed in the help row. The
    // row layout puts Next alone in the bottom row.
    if (cards) {
        initIconView();
        initHelpTips();
        fillHelpRow(bottomLayout, m_nextButton, QStringLiteral("yraBackup_LeftLabel"), 4);
    } else {
        initListView();
        bottomLayout->addWidget(m_nextButton, 4);
    }
    mainLayout->addLayout(bottomLayout);

    // The cards are placed after the view mode and item size are set, so each index widget fits
    // its item.
    initCards(layout);
    connect(m_nextButton, &QPushButton::clicked, this, &BackupWidget::onNext);
}

void BackupWidget::initListView()
{
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setViewportMargins(0, 0, 0, 0);
    m_listView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // 600x85 matches the fixed size initCards gives each row card, and 16 spacing separates the
    // rows.
    m_listView->setItemSize(QSize(600, 85));
    m_listView->setSpacing(16);
    m_listView->setTextElideMode(Qt::ElideRight);
    m_listView->setBackgroundType(VStyledItemDelegate::RoundedBackground);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void BackupWidget::initIconView()
{
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setViewportMargins(0, 0, 0, 0);
    m_listView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // 180x180 matches the card size in initCards, with 46 spacing between the two cards.
    m_listView->setItemSize(QSize(180, 180));
    m_listView->setSpacing(46);
    m_listView->setTextElideMode(Qt::ElideRight);
    m_listView->setBackgroundType(VStyledItemDelegate::RoundedBackground);
}

void BackupWidget::initHelpTips()
{
    createHelpLabel(QStringLiteral("yraBackup_HelpTips"));
    createHelpDialog(QSize(320, 200),
                     {
                         {tr("System Backup"), tr("Back up the partitions and directories that store system "
                                                  "files, to resist system breakdown.")},
                         {tr("Data Backup"),
                          tr("Specify files and directories to back up, so as to avoid data loss or damage.")},
                     });
}

// Each row appends an empty item and then places an ItemFrame on its index. Row 0 is System Backup
// with the first icon, at 96x96 as a card or 56x56 as a row.
void BackupWidget::initCards(int layout)
{
    const bool cards = layout == ItemFrame::BackupCardLayout;
    const QStringList titles{tr("System Backup"), tr("Data Backup")};
    const QStringList descriptions{
        tr("Back up the partitions and directories that store system files, to resist system breakdown."),
        tr("Specify files and directories to back up, so as to avoid data loss or damage.")};

    for (int row = 0; row < titles.size(); ++row) {
        auto *item = new QStandardItem;
        // The title is compared with tr of the same text, so the match holds in every language.
        if (titles.at(row) == tr("System Backup"))
            item->setData(QStringLiteral("yra_SystemBackup"), Qt::AccessibleTextRole);
        else if (titles.at(row) == tr("Data Backup"))
            item->setData(QStringLiteral("yra_DataBackup"), Qt::AccessibleTextRole);
        m_model->appendRow(item);

        auto *card = new ItemFrame(titles.at(row), descriptions.at(row), m_iconPaths.at(row), m_listView);
        card->setItemLayout(cards ? ItemFrame::BackupCardLayout : ItemFrame::BackupRowLayout);
        card->setFixedSize(cards ? QSize(180, 180) : QSize(600, 85));
        card->setIconPixmap(m_iconPaths.at(row), cards ? QSize(96, 96) : QSize(56, 56));
        card->initLayout();
        m_listView->setIndexWidget(m_model->index(row, 0), card);
        connect(card, &ItemFrame::clicked, this, &BackupWidget::onItemChanged);
    }
}

// Unchecking clicks are ignored. The clicked card reaches CardList::checkOnly as sender(), and
// this slot never disables Next again.
void BackupWidget::onItemChanged(bool checked)
{
    if (!checked)
        return;
    CardList::checkOnly(m_listView, sender());
    m_nextButton->setEnabled(true);
}

void BackupWidget::onNext()
{
    // The check mark is the user's choice; the list's current index moves
    // with the arrow keys and may stand on another card.
    const int row = CardList::checkedRow(m_listView);
    // A row that is neither 0 nor 1 emits nothing, so Next does nothing.
    if (row == SystemBackupRow)
        Q_EMIT notifySystemBackup();
    else if (row == DataBackupRow)
        Q_EMIT notifyDataBackup();
}
