#include "backupwidget.h"

#include "helpdialog.h"
#include "itemframe.h"
#include "utils.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vlistview.h"
#include "widgetfont.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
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

enum CardRow { SystemBackupRow = 0, DataBackupRow = 1 };

} // namespace

BackupWidget::BackupWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconPaths{QStringLiteral(":/resources/icons/system_backup.svg"),
                  QStringLiteral(":/resources/icons/data_backup.svg")}
    , m_guiHelper(VGuiApplicationHelper::instance())
    , m_isUyghur(Utils::isUyghurLocale())
{
    setAccessibleName(QStringLiteral("backupWidget"));
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &BackupWidget::onThemeChange);
    initUI();
}

BackupWidget::~BackupWidget()
{
    // A popup of its own, outside the page's widget tree.
    delete m_helpDialog;
}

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
    if (m_isUyghur) {
        m_listView->setFixedSize(cards ? QSize(500, 500) : QSize(600, 500));
        mainLayout->addWidget(m_listView, 0, Qt::AlignHCenter);
    } else {
        mainLayout->addWidget(m_listView, cards ? 0 : 4);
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
    m_nextButton->setEnabled(false);

    auto *bottomLayout = new QHBoxLayout;
    if (cards) {
        initIconView();
        initHelpTips();
        auto *placeholder = new QLabel;
        placeholder->setFixedSize(20, 20);
        placeholder->setAccessibleName(QStringLiteral("yraBackup_LeftLabel"));
        bottomLayout->setContentsMargins(13, 0, 13, 0);
        bottomLayout->addWidget(placeholder, 0, Qt::AlignLeft);
        bottomLayout->addWidget(m_nextButton, 4);
        bottomLayout->addWidget(m_helpLabel, 0, Qt::AlignRight);
        connect(this, &BackupWidget::enter, this, &BackupWidget::showHelpDialog);
        connect(this, &BackupWidget::leave, this, &BackupWidget::hideHelpDialog);
    } else {
        initListView();
        bottomLayout->addWidget(m_nextButton, 4);
    }
    mainLayout->addLayout(bottomLayout);

    initCards(layout);
    connect(m_nextButton, &QPushButton::clicked, this, &BackupWidget::onNext);
}

void BackupWidget::initListView()
{
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setViewportMargins(0, 0, 0, 0);
    m_listView->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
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
    m_listView->setItemSize(QSize(180, 180));
    m_listView->setSpacing(46);
    m_listView->setTextElideMode(Qt::ElideRight);
    m_listView->setBackgroundType(VStyledItemDelegate::RoundedBackground);
}

void BackupWidget::initHelpTips()
{
    m_helpLabel = new QLabel;
    m_helpLabel->installEventFilter(this);
    m_helpLabel->setPixmap(HelpDialog::helpIcon(m_guiHelper->themeType()));
    m_helpLabel->setFixedSize(20, 20);
    m_helpLabel->setAccessibleName(QStringLiteral("yraBackup_HelpTips"));

    m_helpDialog = new HelpDialog;
    m_helpDialog->setFixedSize(320, 200);
    const QList<HelpEntry> entries{
        {tr("System Backup"),
         tr("Back up the partitions and directories that store system files, to resist system breakdown.")},
        {tr("Data Backup"), tr("Specify files and directories to back up, so as to avoid data loss or damage.")},
    };
    QList<HelpEntry> content;
    m_helpDialog->makeContentList(entries, content);
    m_helpDialog->setContent(content);
}

void BackupWidget::initCards(int layout)
{
    const bool cards = layout == ItemFrame::BackupCardLayout;
    const QStringList titles{tr("System Backup"), tr("Data Backup")};
    const QStringList descriptions{
        tr("Back up the partitions and directories that store system files, to resist system breakdown."),
        tr("Specify files and directories to back up, so as to avoid data loss or damage.")};

    for (int row = 0; row < titles.size(); ++row) {
        auto *item = new QStandardItem;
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

bool BackupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_helpLabel && watched == m_helpLabel) {
        if (event->type() == QEvent::Enter)
            Q_EMIT enter();
        else if (event->type() == QEvent::Leave)
            Q_EMIT leave();
    }
    return QObject::eventFilter(watched, event);
}

void BackupWidget::showHelpDialog()
{
    if (!m_helpDialog)
        return;
    const QPoint help = m_helpLabel->mapToGlobal(QPoint(0, 0));
    const int nextX = m_nextButton->mapToGlobal(QPoint(0, 0)).x();
    const int x = help.x() > nextX ? help.x() - m_helpDialog->width() : help.x();
    m_helpDialog->move(x, help.y() - m_helpDialog->height() - 10);
    m_helpDialog->raise();
    m_helpDialog->activateWindow();
    m_helpDialog->show();
}

void BackupWidget::hideHelpDialog()
{
    if (!m_helpDialog)
        return;
    m_helpDialog->hide();
    if (window() && !window()->isActiveWindow()) {
        raise();
        window()->activateWindow();
    }
}

void BackupWidget::onThemeChange(VGuiApplicationHelper::ColorType themeType)
{
    if (m_helpLabel)
        m_helpLabel->setPixmap(HelpDialog::helpIcon(themeType));
}

void BackupWidget::onItemChanged(bool checked)
{
    if (!checked)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (auto *card = qobject_cast<ItemFrame *>(m_listView->indexWidget(m_model->index(row, 0))))
            card->setChecked(card == sender());
    }
    m_nextButton->setEnabled(true);
}

void BackupWidget::onNext()
{
    const QModelIndex current = m_listView->currentIndex();
    if (!current.isValid())
        return;
    if (current.row() == SystemBackupRow)
        Q_EMIT notifySystemBackup();
    else if (current.row() == DataBackupRow)
        Q_EMIT notifyDataBackup();
}
