/*
 * Lets the user choose the partition that holds system backups. setData turns the host's JSON into
 * m_partitionMap, mapping each disk key to its non-external partition objects, fills the model and
 * marks the row with the given UUID. A click is refused locally for non-partition rows, /tmp
 * mounts and partitions with 1 GiB free or less. The current location is accepted without asking;
 * any other choice needs confirmation when a location already exists, is then queued, starts the
 * spinner and is emitted as destDeviceChange. onShowResult pairs each host answer with the oldest
 * queued choice, and showOutcome writes the coloured status.
 */
#include "selectpartitiondialog.h"

#include "partition.h"
#include "selectpartitionitemmodel.h"
#include "selectpartitiontreeview.h"
#include "utils.h"
#include "vbackgroundgroup.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vspinner.h"
#include "vtitlebar.h"
#include "widgetfont.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

using Vekta::Widget::VBackgroundGroup;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VSpinner;

namespace {

// Result codes of a choice.
constexpr int Accepted = 0;
// Every code without a case of its own in showOutcome, LacksSpace among them, shows the
// insufficient-space message.
constexpr int UnsupportedFileSystem = 1;
constexpr int LacksSpace = 2;
constexpr int MountedOnTmp = 9;
constexpr int DaemonCallFailed = 13; // the host's check or change of location failed

// A partition needs more than this free to hold system backups.
constexpr quint64 MinimumFree = 1073741824;

// DialogSize is used only when the primary screen is at least SmallestScreen in both width and
// height; smaller screens get a maximised window.
const QSize DialogSize(780, 560);
const QSize SmallestScreen(860, 640);

const QString GreenStyle = QStringLiteral("QLabel {font-size: 14px;font-weight: Medium;color: green;}");
const QString RedStyle = QStringLiteral("QLabel {font-size: 14px;font-weight: Medium;color: #FF5736;}");

// The key is the volume group name, or else the disk name, followed by the formatted size. A disk
// object with neither field gives an empty key.
QString diskKey(const QJsonObject &disk)
{
    const QString size = Utils::formatBytes(disk.value(QStringLiteral("size")).toVariant().toULongLong());
    if (disk.contains(QStringLiteral("vg")))
        return disk.value(QStringLiteral("vg")).toString() + QLatin1Char(' ') + size;
    if (disk.contains(QStringLiteral("disk")))
        return disk.value(QStringLiteral("disk")).toString() + QLatin1Char(' ') + size;
    return QString();
}

} // namespace

SelectPartitionDialog::SelectPartitionDialog(QWidget *parent)
    : VMainWindow(parent)
    , m_model(new SelectPartitionItemModel(4))
{
    initUI();
}

// The model has no parent: it goes after the view that shows it.
SelectPartitionDialog::~SelectPartitionDialog()
{
    // Detaching first leaves the view with no pointer to the model once it is deleted.
    m_treeView->setModel(nullptr);
    delete m_model;
}

void SelectPartitionDialog::initUI()
{
    titlebar()->setMenuVisible(false);
    titlebar()->setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));

    auto *layout = new QVBoxLayout;
    layout->setSpacing(10);
    layout->setContentsMargins(115, 16, 115, 45);

    auto *title = new VLabel(tr("Backup location for system backup"));
    title->setAccessibleName(QStringLiteral("SelectPartitionDialog_title"));
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T4);
    WidgetFont::setWeight(title, QFont::Medium);
    title->setAlignment(Qt::AlignLeft);
    layout->addWidget(title);

    m_treeView = new SelectPartitionTreeView(this);
    m_treeView->setAccessibleName(QStringLiteral("SelectPartitionDialog_treeView"));
    m_treeView->setModel(m_model);
    // All four columns get fixed widths; showDialog sets their actual sizes once the view has its
    // real width.
    for (int section = 0; section < 4; ++section)
        m_treeView->header()->setSectionResizeMode(section, QHeaderView::Fixed);
    layout->addWidget(m_treeView);

    m_statusLabel = new VLabel;
    m_statusLabel->setAccessibleName(QStringLiteral("SelectPartitionDialog_statusLabel"));
    m_statusLabel->setFixedHeight(40);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_statusLabel);

    auto *calculating = new QHBoxLayout;
    calculating->setSpacing(10);
    calculating->setContentsMargins(0, 0, 0, 0);
    m_spinner = new VSpinner(this);
    m_spinner->setAccessibleName(QStringLiteral("SelectPartitionDialog_VSpinner"));
    m_spinner->setFixedSize(16, 16);
    m_spinner->setFocusPolicy(Qt::NoFocus);
    // The spinner and the calculating label stay hidden until startCalculating shows them.
    m_spinner->hide();
    m_calculatingLabel = new QLabel(tr("Calculating space..."));
    m_calculatingLabel->setAccessibleName(QStringLiteral("SelectPartitionDialog_calculatingLabel"));
    m_calculatingLabel->hide();
    calculating->addStretch();
    calculating->addWidget(m_spinner);
    calculating->addWidget(m_calculatingLabel);
    calculating->addStretch();
    layout->addLayout(calculating);

    auto *contentWidget = new QWidget;
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    contentWidget->setLayout(layout);

    auto *mainWidget = new VBackgroundGroup(nullptr, nullptr);
    mainWidget->setObjectName(QStringLiteral("mainWidget"));
    setCentralWidget(mainWidget);
    auto *mainLayout = new QHBoxLayout(mainWidget);
    mainLayout->addWidget(contentWidget);

    connect(m_treeView, &QTreeView::clicked, this, &SelectPartitionDialog::onSelectPartitionTreeViewClicked);
}

void SelectPartitionDialog::setData(QString &json, const QString &selectedUUID)
{
    try {
        // The map is cleared first. If an exception is thrown part-way, the rest of this block is
        // skipped and the error is only logged, so the map keeps what was read up to that point.
        m_partitionMap.clear();
        m_model->setHeaders({QString(), tr("Partition"), tr("Capacity"), tr("Free Space")});
        const QJsonArray disks = Utils::stringToJsonObject(json).value(QStringLiteral("disks")).toArray();
        for (const QJsonValue &diskValue : disks) {
            const QJsonObject disk = diskValue.toObject();
            const QString key = diskKey(disk);
            QList<QJsonObject> listed;
            const QJsonArray partitions = disk.value(QStringLiteral("partitions")).toArray();
            for (const QJsonValue &value : partitions) {
                Partition partition;
                // The Partition is filled only to test externalDevice. The raw JSON object is what
                // gets stored, and it is this object that destDeviceChange later carries.
                readPartitionJson(partition, value.toObject());
                if (!partition.externalDevice)
                    listed.append(value.toObject());
            }
            // A disk without any internal partition gets no entry and so no rows.
            if (!listed.isEmpty())
                m_partitionMap.insert(key, listed);
        }
        m_model->setDatas(m_partitionMap);

        for (int row = 0; row < m_model->rowCount(); ++row) {
            // The first row whose UUID matches becomes the confirmed row. Clicking it again later
            // then clears the status instead of announcing success a second time.
            if (m_model->getItem(row).uuid == selectedUUID) {
                m_treeView->setSelectedRow(row);
                m_confirmedRow = row;
                break;
            }
        }
    } catch (const std::exception &error) {
        qCritical().noquote() << "json parse failed:" << error.what();
    }
}

void SelectPartitionDialog::setCurrentUUID(const QString &uuid)
{
    m_currentUUID = uuid;
}

void SelectPartitionDialog::setStatusText(const QString &text)
{
    m_statusLabel->setText(text);
}

void SelectPartitionDialog::onSelectPartitionTreeViewClicked(QModelIndex index)
{
    const int row = index.row();
    const SelectPartitionItem item = m_model->getItem(row);
    // Disk header rows, and places where no row lies, choose nothing.
    if (item.itemType != QLatin1String("item"))
        return;
    // The name is recorded before any check, so an answer with no queued choice reports the most
    // recently clicked name.
    m_selectedName = item.name;
    if (item.mountPoint == QLatin1String("/tmp")) {
        showOutcome(MountedOnTmp, {row, item.name});
        return;
    }
    // Example: exactly 1073741824 bytes free is refused, and one byte more passes.
    if (item.free <= MinimumFree) {
        showOutcome(LacksSpace, {row, item.name});
        return;
    }
    // Only rows that passed the local checks reach here; onShowResult uses this row when no choice
    // is waiting.
    m_pendingRow = row;

    // Choosing the current location needs no host call. Clicking the already confirmed row clears
    // the status, while another row with that UUID is announced as accepted and becomes the
    // confirmed row.
    if (item.uuid == m_currentUUID) {
        if (m_confirmedRow == row)
            setStatusText(QString());
        else
            showOutcome(Accepted, {row, item.name});
        m_treeView->setSelectedRow(m_pendingRow);
        return;
    }

    int partIndex = -1;
    QString key;
    // getPartitionPos turns the click into a disk key and a position in that disk's list. A
    // nonzero result, an unknown key or an out-of-range position drops the click without any
    // message.
    if (m_treeView->getPartitionPos(index, partIndex, key) != 0 || !m_partitionMap.contains(key)
        || partIndex < 0 || partIndex >= m_partitionMap.value(key).size())
        return;

    // Confirmation is asked only when a location is already set. exec returns the pressed button's
    // index, and anything other than Change, including closing the dialog, abandons the choice.
    if (!m_currentUUID.isEmpty()) {
        VDialog confirm(this);
        confirm.setAccessibleName(QStringLiteral("SelectPartitionDialog_ChangeDialog"));
        confirm.setMessage(tr("Note: You should perform a full backup if the storage location changes. "
                              "Please delete the old backup files manually."));
        confirm.addButton(tr("Cancel", "button"));
        confirm.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
        confirm.moveToCenter();
        const int change = confirm.addButton(tr("Change", "button"), true, VDialog::WarningButton);
        if (confirm.exec() != change)
            return;
    }

    // The choice is queued and the spinner started before emitting. A host that answers from
    // inside the emit therefore already finds the choice waiting.
    m_waitingChoices.append({row, item.name});
    startCalculating();
    m_treeView->setSelectedRow(row);
    Q_EMIT destDeviceChange(m_partitionMap.value(key).at(partIndex));
}

void SelectPartitionDialog::onShowResult(int errorCode)
{
    // With no choice waiting, the answer is applied to m_pendingRow and m_selectedName.
    const Choice choice = m_waitingChoices.isEmpty() ? Choice{m_pendingRow, m_selectedName}
                                                     : m_waitingChoices.takeFirst();
    showOutcome(errorCode, choice);
}

void SelectPartitionDialog::showOutcome(int errorCode, const Choice &choice)
{
    switch (errorCode) {
    case Accepted:
        setStatusText(tr("Backup location successfully set"));
        m_statusLabel->setStyleSheet(GreenStyle);
        // A row of -1 comes only from the fallback in onShowResult when no row ever passed the
        // checks; the confirmed row then stays as it was.
        if (choice.row != -1)
            m_confirmedRow = choice.row;
        break;
    case UnsupportedFileSystem:
        setStatusText(tr("The file system of the partition is unsupported. Please select one in ext4, btrfs, xfs "
                         "format."));
        m_statusLabel->setStyleSheet(RedStyle);
        break;
    case DaemonCallFailed:
        setStatusText(tr("DBus error, please try again"));
        m_statusLabel->setStyleSheet(RedStyle);
        break;
    case MountedOnTmp:
        setStatusText(choice.name + QStringLiteral(": ")
                      + tr("Do not select a partition with the /tmp mount point, which will erase the backup data"));
        m_statusLabel->setStyleSheet(RedStyle);
        break;
    default:
        setStatusText(choice.name + QStringLiteral(": ") + tr("Insufficient space in the selected partition"));
        m_statusLabel->setStyleSheet(RedStyle);
        break;
    }

    // While later choices still wait for their answers, the latest of them
    // keeps its mark and the spinner keeps turning.
    if (!m_waitingChoices.isEmpty()) {
        m_treeView->setSelectedRow(m_waitingChoices.last().row);
        return;
    }
    // Once nothing waits, the mark goes back to the last confirmed row. A refused choice therefore
    // leaves the previously accepted partition marked.
    if (m_confirmedRow != -1)
        m_treeView->setSelectedRow(m_confirmedRow);
    stopCalculating();
}

void SelectPartitionDialog::startCalculating()
{
    // The status is cleared and hidden while waiting; stopCalculating shows it again with the
    // outcome text.
    setStatusText(QString());
    m_statusLabel->hide();
    m_calculatingLabel->show();
    m_spinner->start();
    m_spinner->show();
}

void SelectPartitionDialog::stopCalculating()
{
    m_calculatingLabel->hide();
    m_spinner->stop();
    m_spinner->hide();
    m_statusLabel->show();
}

void SelectPartitionDialog::showDialog()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Example: a 1366 x 768 screen gets the 780 x 560 window at (293, 104); an 800 x 600 screen is
    // below 860 x 640 and gets a maximised window.
    if (screen.width() >= SmallestScreen.width() && screen.height() >= SmallestScreen.height()) {
        setFixedSize(DialogSize);
        move((screen.width() - DialogSize.width()) / 2, (screen.height() - DialogSize.height()) / 2);
        show();
    } else {
        showMaximized();
    }
    // The view's width is read only after the window is shown. Columns 0, 2 and 3 get 50, 133 and
    // 134 px, and the name column takes the rest: w - 317, so a 550 px view gives it 233.
    const int w = m_treeView->width();
    m_treeView->setColumnWidths({50, w - 317, 133, 134}, 38);
}
