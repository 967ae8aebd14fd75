/*
 * Builds the first page of the classic restore flow. It has a title, a list view whose rows each
 * hold an ItemFrame card for one way of restoring, a tips line with a spinner, and a Next button.
 * These are laid out as a card grid or a row list, depending on the layout id that Utils returns.
 * Clicking a card check-marks it through CardList and enables Next. Next reads the checked row and
 * emits the matching notify signal, so the order of the cards must follow the CardRow values.
 * While the module works, it drives the tips line through setTips and setErrorInfo.
 */
#include "restorewidget.h"

#include "cardlist.h"
#include "itemframe.h"
#include "utils.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vlistview.h"
#include "vspinner.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VListView;
using Vekta::Widget::VSpinner;
using Vekta::Widget::VStyledItemDelegate;

namespace {

// Row numbers as initCards appends them; onNext turns the checked row into a signal through these,
// so a card can only be left out at the end, otherwise every later row would emit the request of
// the row above it.
enum CardRow { SystemRestoreRow = 0, DataRestoreRow = 1, InitializeRestoreRow = 2, OtherRestoreRow = 3 };

// Named because initCards removes this exact path from m_iconList when the Other Ways card is not
// offered, keeping icons in step with titles.
const QString OtherRestoreIcon = QStringLiteral(":/resources/icons/other_restore.svg");
// Red text for warnings and errors; a busy setTips drops it for the neutral look, and the idle
// setTips and setErrorInfo put it back.
const QString ErrorStyleSheet =
    QStringLiteral("QLabel {color: #FF0000;border: none;background-color: transparent;}");

} // namespace

RestoreWidget::RestoreWidget(QWidget *parent)
    : ClassicStartPage(parent)
{
    setAccessibleName(QStringLiteral("yraRestore_RestoreWidget"));
    // Read once here; initUI uses it to give the list a fixed, centred size instead of letting it
    // take the page's room.
    m_isUyghurLocale = Utils::isUyghurLocale();
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &RestoreWidget::onThemeChange);
    initUI();
}

int RestoreWidget::getRestoreUiLayoutType()
{
    // A result of -1 is logged and passed on unchanged; initUI then matches neither layout, so the
    // page keeps default margins, gets Next alone in the bottom row and sizes its cards as rows.
    const int layout = Utils::getUiLayout(2);
    if (layout == -1)
        qCritical() << "getRestoreUiLayoutType failed";
    return layout;
}

void RestoreWidget::initUI()
{
    const int layoutId = getRestoreUiLayoutType();
    const bool cardGrid = layoutId == ItemFrame::RestoreCardLayout;
    const bool rowList = layoutId == ItemFrame::RestoreRowLayout;

    auto *mainLayout = new QVBoxLayout(this);
    // The card grid sits closer to the top than the row list, which leaves 50 pixels above the
    // title.
    if (cardGrid)
        mainLayout->setContentsMargins(0, 20, 0, 10);
    else if (rowList)
        mainLayout->setContentsMargins(0, 50, 0, 5);

    m_titleLabel = new VLabel(tr("Choose a way to restore data"), this);
    m_titleLabel->setAccessibleName(QStringLiteral("yraRestore_RestoreChooseTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFixedHeight(35);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T5);
    QFont font = m_titleLabel->font();
    font.setWeight(QFont::Medium);
    m_titleLabel->setFont(font);
    QPalette palette = m_titleLabel->palette();
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(Qt::black));
    m_titleLabel->setPalette(palette);
    // The title is centred horizontally instead of stretched, so its fixed height of 35 is all it
    // takes vertically.
    mainLayout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);

    m_listView = new VListView(this);
    m_listView->setAccessibleName(QStringLiteral("yraRestore_RestoreListView"));
    m_model = new QStandardItemModel(m_listView);
    m_listView->setModel(m_model);
    if (cardGrid) {
        mainLayout->addSpacing(50);
        // With the Uyghur locale the list gets a fixed size and is centred, rather than being
        // given stretch factor 4 like the other locales.
        if (m_isUyghurLocale) {
            m_listView->setFixedSize(550, 600);
            mainLayout->addWidget(m_listView, 0, Qt::AlignHCenter);
        } else {
            // The room of the page, as in the row layout: at its own size
            // hint the list is lower than one row of cards.
            mainLayout->addWidget(m_listView, 4);
        }
    } else if (rowList) {
        mainLayout->addSpacing(8);
        if (m_isUyghurLocale) {
            m_listView->setFixedSize(600, 500);
            mainLayout->addWidget(m_listView, 0, Qt::AlignHCenter);
        } else {
            mainLayout->addWidget(m_listView, 4);
        }
    }
    // Items are never edited in place; each row only hosts the card widget set on it by initCards.
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->clearSelection();
    m_listView->clearFocus();
    m_listView->clearMask();
    // The stretch pushes the tips line and the Next row to the bottom of the page.
    mainLayout->addStretch();

    // Created without a parent; adding it to tipsLayout below makes it a child of tipsWidget. It
    // stays hidden until a busy setTips starts it.
    m_spinner = new VSpinner;
    m_spinner->setAccessibleName(QStringLiteral("yraRestore_VSpinner"));
    m_spinner->setFixedSize(16, 16);
    m_spinner->setFocusPolicy(Qt::NoFocus);
    m_spinner->hide();
    // The default warning text is hidden until the module writes a message through setTips or
    // setErrorInfo.
    m_errorLabel = new VLabel(tr("Attention: Your current system will be restored. Please proceed carefully!"));
    m_errorLabel->setAccessibleName(QStringLiteral("yraRestore_ErrorInfoLabel"));
    m_errorLabel->setStyleSheet(ErrorStyleSheet);
    m_errorLabel->hide();
    auto *tipsWidget = new QWidget(this);
    // The fixed height keeps the rows below from moving when the spinner or the label is shown or
    // hidden.
    tipsWidget->setFixedHeight(36);
    auto *tipsLayout = new QHBoxLayout(tipsWidget);
    tipsLayout->setContentsMargins(0, 0, 0, 0);
    tipsLayout->addStretch();
    tipsLayout->addWidget(m_spinner);
    tipsLayout->addWidget(m_errorLabel);
    tipsLayout->addStretch();
    mainLayout->addWidget(tipsWidget, 0, Qt::AlignHCenter);

    m_nextBtn = new QPushButton(tr("Next"), this);
    m_nextBtn->setAccessibleName(QStringLiteral("yraRestore_Next"));
    m_nextBtn->setFixedSize(200, 36);
    // Stays disabled until onItemChanged sees a card checked.
    m_nextBtn->setEnabled(false);

    auto *bottomLayout = new QHBoxLayout;
    // Only the card grid gets the help icon and its popup in the bottom row next to Next; the row
    // list and an unknown layout get Next alone.
    if (cardGrid) {
        initIconView();
        initHelpLabel();
        fillHelpRow(bottomLayout, m_nextBtn, QStringLiteral("yraRestore_LeftLabel"), 4);
        initHelpDialog();
    } else if (rowList) {
        initListView();
        bottomLayout->addWidget(m_nextBtn, 4);
    } else {
        bottomLayout->addWidget(m_nextBtn, 4);
    }
    mainLayout->addLayout(bottomLayout);

    // Cards are created last, after initIconView or initListView has set up the view they are
    // placed into.
    initCards(layoutId);

    connect(m_nextBtn, &QPushButton::clicked, this, &RestoreWidget::onNext);
}

void RestoreWidget::initCards(int layoutId)
{
    const QStringList allTitles{tr("System Restore"), tr("Data Restore"), tr("Reset to factory settings"),
                                tr("Other Ways")};
    const QStringList accessibleTexts{QStringLiteral("yra_SystemRestore"), QStringLiteral("yra_DataRestore"),
                                      QStringLiteral("yra_ResetToFactorySettings"),
                                      QStringLiteral("yra_OtherWays")};
    const QStringList descriptions{tr("Restore your system from a restore point."),
                                   tr("Restore your data from a data backup."),
                                   tr("Restore your system to the initial installation state."),
                                   tr("Restore from the backup of Tamsel OS 20.")};
    // Only titles and icons lose the Other Ways entry. descriptions and accessibleTexts stay full,
    // and indexing them by row still lines up because only the last entry can be removed.
    QStringList titles = allTitles;
    m_iconList = QStringList{QStringLiteral(":/resources/icons/system_restore.svg"),
                             QStringLiteral(":/resources/icons/data_restore.svg"),
                             QStringLiteral(":/resources/icons/factory_restore.svg"), OtherRestoreIcon};
    // The V20 backups are offered only where someone asks for them, and
    // never on the community edition.
    const bool communityEdition = Utils::getEditionName() == QLatin1String("Community");
    // The Other Ways card is kept only when m_showOtherWays is true and the edition is not
    // Community. For example, true on any other edition gives four cards, while true on Community,
    // or false anywhere, gives three.
    if (!(m_showOtherWays && !communityEdition)) {
        titles.removeAll(tr("Other Ways"));
        m_iconList.removeAll(OtherRestoreIcon);
    }

    const bool cardGrid = layoutId == ItemFrame::RestoreCardLayout;
    for (int row = 0; row < titles.size(); ++row) {
        auto *item = new QStandardItem;
        // The title is looked up in the full list to choose its accessible name. Because titles is
        // allTitles minus at most its last entry, this finds the same row.
        const int known = int(allTitles.indexOf(titles.at(row)));
        if (known >= 0)
            item->setData(accessibleTexts.at(known), Qt::AccessibleTextRole);
        m_model->appendRow(item);

        // Each card is parented to the list view and then placed over its model row with
        // setIndexWidget; the item itself carries only the accessible text.
        auto *card = new ItemFrame(titles.at(row), descriptions.at(row), m_iconList.at(row), m_listView);
        card->setItemLayout(layoutId);
        if (cardGrid) {
            // These sizes match the item sizes set in initIconView (180 by 180) and initListView
            // (600 by 85), so each card fills its cell.
            card->setFixedSize(180, 180);
            card->setIconPixmap(m_iconList.at(row), QSize(96, 96));
        } else {
            card->setFixedSize(600, 85);
            card->setIconPixmap(m_iconList.at(row), QSize(56, 56));
        }
        card->initLayout();
        m_listView->setIndexWidget(item->index(), card);
        // Spacing 16 replaces the 10 set by initIconView or initListView.
        m_listView->setSpacing(16);
        // Each card's clicked(bool) reaches onItemChanged, which relies on sender() to know which
        // card it was.
        connect(card, &ItemFrame::clicked, this, &RestoreWidget::onItemChanged);
    }
}

void RestoreWidget::initIconView()
{
    m_listView->setViewportMargins(0, 0, 0, 0);
    // Adjust makes the grid reflow the cards when the width of the view changes.
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setDragEnabled(false);
    m_listView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_listView->setSpacing(10);
    m_listView->setItemSize(QSize(180, 180));
    m_listView->setTextElideMode(Qt::ElideRight);
    m_listView->setBackgroundType(VStyledItemDelegate::RoundedBackground);
}

void RestoreWidget::initListView()
{
    m_listView->setViewportMargins(0, 0, 0, 0);
    // Also icon mode, but without Adjust and with both scroll bars off; the 600-wide items make
    // each card take a line of its own in a view narrower than two cards.
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setDragEnabled(false);
    m_listView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setSpacing(10);
    m_listView->setItemSize(QSize(600, 85));
    m_listView->setTextElideMode(Qt::ElideRight);
    m_listView->setBackgroundType(VStyledItemDelegate::RoundedBackground);
}

void RestoreWidget::initHelpLabel()
{
    createHelpLabel(QStringLiteral("yraRestore_HelpLabel"));
}

void RestoreWidget::initHelpDialog()
{
    // The help popup is 320 by 340 and pairs each way of restoring with the text its card shows.
    createHelpDialog(QSize(320, 340),
                     {
                         {tr("System Restore"), tr("Restore your system from a restore point.")},
                         {tr("Data Restore"), tr("Restore your data from a data backup.")},
                         {tr("Restore from Initial Backup"),
                          tr("Restore your system to the initial installation state.")},
                         {tr("Other Ways"), tr("Restore from the backup of Tamsel OS 20.")},
                     });
}

void RestoreWidget::onItemChanged(bool checked)
{
    // Unchecks are ignored, so once any card has been checked, Next stays enabled.
    if (!checked)
        return;
    // checkOnly is handed the emitting card, so this slot only does its job when it is reached
    // through a card's clicked signal.
    CardList::checkOnly(m_listView, sender());
    m_nextBtn->setEnabled(true);
}

void RestoreWidget::onNext()
{
    // The check mark is the user's choice; the list's current index moves
    // with the arrow keys and may stand on another card.
    const int row = CardList::checkedRow(m_listView);
    // A negative row means no card carries the check mark, and nothing is emitted.
    if (row < 0)
        return;
    // The old message is cleared before the request goes out, so any reply the module writes is
    // not mixed with it.
    m_errorLabel->clear();
    m_errorLabel->hide();
    switch (row) {
    case SystemRestoreRow:
        Q_EMIT notifySystemRestore();
        break;
    case DataRestoreRow:
        Q_EMIT notifyDataRestore();
        break;
    case InitializeRestoreRow:
        Q_EMIT notifyInitializeRestore();
        break;
    case OtherRestoreRow:
        Q_EMIT notifyOtherRestore();
        break;
    default:
        break;
    }
}

void RestoreWidget::setTips(bool busy, const QString &tips)
{
    // While busy, the list and Next are disabled, so no second request can start.
    if (busy) {
        m_spinner->start();
        m_spinner->show();
        m_listView->setEnabled(false);
        m_nextBtn->setEnabled(false);
        m_errorLabel->setText(tips);
        // The empty style sheet shows the busy message in the normal text colour instead of red.
        m_errorLabel->setStyleSheet(QString());
        m_errorLabel->show();
        return;
    }

    m_spinner->hide();
    m_spinner->stop();
    m_listView->setEnabled(true);
    m_nextBtn->setEnabled(true);
    // The red style is restored for whatever the module reports when it finishes.
    m_errorLabel->setStyleSheet(ErrorStyleSheet);
    // An empty tips string on going idle hides the line altogether, rather than leaving an empty
    // red label.
    if (tips.isEmpty()) {
        m_errorLabel->clear();
        m_errorLabel->hide();
    } else {
        m_errorLabel->setText(tips);
        m_errorLabel->show();
    }
}

void RestoreWidget::setErrorInfo(const QString &errorInfo)
{
    // The red style is reapplied because a busy setTips may have removed it.
    m_errorLabel->setStyleSheet(ErrorStyleSheet);
    m_errorLabel->setText(errorInfo);
    m_errorLabel->show();
}
