/*
 * Builds the operation log window and fills its table. The constructor builds the widget tree
 * once: a bold title and a five-column table of fixed widths inside a content widget, itself
 * inside the background group that serves as the central widget. setOperateLogs() rebuilds the
 * rows from a log list, turning each type code into a translated name and each time stamp into
 * text. showDialog() picks a fixed centred size or a maximized window from the primary screen's
 * size.
 */
#include "logdialog.h"

#include "basetableview.h"
#include "baseitemdelegate.h"
#include "vbackgroundgroup.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vtitlebar.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <iterator>

using Vekta::Widget::VBackgroundGroup;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// One table column: its header text, the accessible name of its header item, and its fixed width
// in pixels.
struct Column
{
    const char *header;
    const char *accessibleText;
    int width;
};

// The headers are only marked here; initTableView() translates them with tr(), whose context must
// match the one given. The widths add up to 605 pixels, inside the 780-pixel dialog.
const Column Columns[] = {
    {QT_TRANSLATE_NOOP("LogDialog", "No."), "LogDialog_HeaderNo", 55},
    {QT_TRANSLATE_NOOP("LogDialog", "Type"), "LogDialog_HeaderType", 120},
    {QT_TRANSLATE_NOOP("LogDialog", "User"), "LogDialog_HeaderUser", 150},
    {QT_TRANSLATE_NOOP("LogDialog", "Time"), "LogDialog_HeaderTime", 150},
    {QT_TRANSLATE_NOOP("LogDialog", "Note"), "LogDialog_HeaderNote", 130},
};

const QSize DialogSize(780, 560);
// The smallest screen on which the dialog keeps its own size.
const QSize SmallestScreen(860, 640);

} // namespace

LogDialog::LogDialog(QWidget *parent)
    : Vekta::Widget::VMainWindow(parent)
{
    setAccessibleName(QStringLiteral("LogDialog"));
    initUI();
}

void LogDialog::initUI()
{
    titlebar()->setMenuVisible(false);
    titlebar()->setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
    titlebar()->setAccessibleName(QStringLiteral("LogDialog_titleBar"));

    auto *layout = new QVBoxLayout;
    layout->setSpacing(10);
    layout->setContentsMargins(10, 20, 10, 50);

    auto *title = new VLabel(tr("Logs"));
    title->setAccessibleName(QStringLiteral("LogDialog_LogsLabel"));
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T4);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setAlignment(Qt::AlignLeft);
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(Qt::black));
    title->setPalette(palette);
    layout->addWidget(title);
    layout->addSpacing(3);

    auto *contentWidget = new QWidget;
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    contentWidget->setAccessibleName(QStringLiteral("LogDialog_contentWidget"));
    contentWidget->setLayout(layout);

    auto *mainWidget = new VBackgroundGroup;
    mainWidget->setAccessibleName(QStringLiteral("LogDialog_VBackgroundGroup"));
    mainWidget->setObjectName(QStringLiteral("mainWidget"));
    auto *mainLayout = new QHBoxLayout;
    mainLayout->addWidget(contentWidget);
    setCentralWidget(mainWidget);
    mainWidget->setLayout(mainLayout);

    // The table gets no parent here; addWidget at the end of initUI() puts it into the content
    // widget, and the model, being the table's child, goes with it.
    m_tableView = new BaseTableView(nullptr);
    m_tableView->setAccessibleName(QStringLiteral("LogDialog_tableView"));
    m_model = new QStandardItemModel(m_tableView);
    m_tableView->setModel(m_model);
    m_tableView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The dialog owns the delegate, as setItemDelegate does not take ownership.
    m_tableView->setItemDelegate(new BaseItemDelegate(this));

    initTableView();
    layout->addWidget(m_tableView);
}

void LogDialog::initTableView()
{
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSortingEnabled(false);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->m_leftMargin = 10;

    // Header items come first: setting one grows the model's column count, and resizeSection needs
    // those sections to exist.
    for (int column = 0; column < int(std::size(Columns)); ++column) {
        auto *item = new QStandardItem(tr(Columns[column].header));
        item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        item->setData(QString::fromLatin1(Columns[column].accessibleText), Qt::AccessibleTextRole);
        m_model->setHorizontalHeaderItem(column, item);
    }
    for (int column = 0; column < int(std::size(Columns)); ++column) {
        m_tableView->header()->resizeSection(column, Columns[column].width);
        m_tableView->header()->setSectionResizeMode(column, QHeaderView::Fixed);
    }
}

// Several codes share a name; a code without a case yields an empty string, leaving its Type cell
// blank.
QString LogDialog::operateTypeText(int operateType)
{
    switch (operateType) {
    case 0:
    case 14:
    case 15:
        return tr("System backup");
    case 1:
    case 16:
    case 17:
        return tr("System restore");
    case 2:
        return tr("Data backup");
    case 3:
        return tr("Data restore");
    case 4:
        return tr("Delete backup");
    case 13:
    case 18:
        return tr("Reset to factory settings");
    default:
        return QString();
    }
}

void LogDialog::setOperateLogs(const QList<OperateLogInfo> &logs)
{
    // Clearing first makes each call a full replacement; the number column counts list order, not
    // any field of the entry.
    m_model->removeRows(0, m_model->rowCount());
    int number = 1;
    for (const OperateLogInfo &info : logs) {
        const int row = m_model->rowCount();
        m_model->setItem(row, 0, new QStandardItem(QStringLiteral("%1").arg(number++)));
        m_model->setItem(row, 1, new QStandardItem(operateTypeText(info.operateType)));
        m_model->setItem(row, 2, new QStandardItem(info.username));
        // The time field is read as milliseconds since the epoch and shown in local time.
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(info.time));
        m_model->setItem(row, 3, new QStandardItem(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        m_model->setItem(row, 4, new QStandardItem(info.remark));
    }
}

void LogDialog::showDialog()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Both sides must fit: on a 1920 by 1080 screen the dialog is fixed at 780 by 560 and moved to
    // (570, 260); an 800 by 600 screen is below 860 by 640, so the window is maximized.
    if (screen.width() >= SmallestScreen.width() && screen.height() >= SmallestScreen.height()) {
        setFixedSize(DialogSize);
        move((screen.width() - DialogSize.width()) / 2, (screen.height() - DialogSize.height()) / 2);
        show();
    } else {
        showMaximized();
    }
}
