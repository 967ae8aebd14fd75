/*
 * Builds and runs the data backup page. initUI creates the widgets, initLayout stacks them in rows
 * and wires the buttons, and the constructor then reads fstab for its bind mounts and asks whether
 * the system is immutable. Paths come in through the add button's file dialog, are sorted by
 * UserHome::sortChoice and become table rows, each with its own delete widget. addPaths and the
 * delete slot keep Start Backup tied to whether the model holds a row. The backup module reads
 * paths, destination UUID and note back through the getters while it drives the tips line, the
 * spinner and the controls. An application-wide event filter keeps the destination and note widths
 * matched to the current font.
 */
#include "databackupwidget.h"

#include "backuppathdeletewidget.h"
#include "backuppathtable.h"
#include "baseitemdelegate.h"
#include "basetableview.h"
#include "destinationpartitions.h"
#include "fstab.h"
#include "notelengthlimit.h"
#include "sysroot.h"
#include "userhome.h"
#include "utils.h"
#include "vcombobox.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vspinner.h"
#include "vstyle.h"
#include "vsuggestbutton.h"
#include "widgetfont.h"

#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Widget::VComboBox;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VIconButton;
using Vekta::Widget::VLabel;
using Vekta::Widget::VLineEdit;
using Vekta::Widget::VSpinner;
using Vekta::Widget::VStyle;
using Vekta::Widget::VSuggestButton;

namespace {

// Red text for the tips line. It is applied when the label is made, and again when no partition is
// found, because setTipsStyleSheet may have replaced it in the meantime.
const QString RedTips = QStringLiteral("QLabel {color: #FF5736;}");
// Length handed to NoteLengthLimit for the note edit.
constexpr int NoteLimit = 40;

// Colours a label through the palette's BrightText role in every colour group rather than through
// a style sheet. The title, subtitle, destination and note labels all get their text colour this
// way.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(color, Qt::SolidPattern));
    widget->setPalette(palette);
}

VLabel *makeLabel(const QString &text, const QString &accessibleName, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new VLabel(text, parent);
    label->setAccessibleName(accessibleName);
    label->setAlignment(alignment);
    return label;
}

} // namespace

DataBackupWidget::DataBackupWidget(QWidget *parent)
    : QWidget(nullptr)
{
    // A page of the window's page stack, which adopts it when it is shown.
    Q_UNUSED(parent)
    initUI();
    // initLayout must come after initUI, since it places the widgets that initUI created.
    initLayout();
    // The fstab path goes through SysRoot::path before it is read. The bind-mount map built from
    // it feeds both UserHome::sortChoice in addPaths and getBindMountPath.
    m_fstabInfos = FSTab::getFSTabInfo(SysRoot::path(QStringLiteral("/etc/fstab")));
    FSTab::getBindMountMap(m_fstabInfos, m_bindMountMap);
    // getSelectedPaths and addPaths both pass this flag to UserHome.
    m_isImmutable = Utils::isImmutableSystem();
}

void DataBackupWidget::initUI()
{
    setAccessibleName(QStringLiteral("yraDataBackup_DataBackupWidget"));

    m_titleLabel = makeLabel(tr("Data Backup"), QStringLiteral("yra_DataBackupWidget_Title"), Qt::AlignCenter, this);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T3);
    WidgetFont::setWeight(m_titleLabel, QFont::DemiBold);
    setTextColor(m_titleLabel, QColor(QStringLiteral("#001a2e")));

    m_subTitleLabel = makeLabel(tr("Select the data to back up"), QStringLiteral("yra_DataBackupWidget_BackupDirTitle"),
                                Qt::AlignLeft | Qt::AlignVCenter, this);
    WidgetFont::setWeight(m_subTitleLabel, QFont::DemiBold);
    setTextColor(m_subTitleLabel, Qt::black);

    m_addButton = new VIconButton(QStyle::StandardPixmap(VStyle::SP_IncreaseElement), this);
    m_addButton->setAccessibleName(QStringLiteral("yra_DataBackupWidget_addIconButton"));
    m_addButton->setFixedSize(36, 36);

    // The model is owned by the page. BackupPathTable::init gives it its three column headers
    // later, in initLayout.
    m_model = new QStandardItemModel(this);
    m_tableView = new BaseTableView(this);
    m_tableView->setAccessibleName(QStringLiteral("yra_DataBackupWidget_tableView"));
    m_tableView->setModel(m_model);
    m_tableView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tableView->setItemDelegate(new BaseItemDelegate(m_tableView));

    m_destLabel = makeLabel(tr("Backup directory"), QStringLiteral("yra_DataBackupWidget_BackupDirectory"),
                            Qt::AlignLeft | Qt::AlignVCenter, this);
    setTextColor(m_destLabel, QColor(QStringLiteral("#414d68")));
    // The application's font change, told to the application object.
    qGuiApp->installEventFilter(this);

    m_destCombo = new VComboBox(this);
    m_destCombo->setAccessibleName(QStringLiteral("yra_DataBackupWidget_ComboBox"));
    m_destCombo->setAccessibleDescription(QStringLiteral("yra_DataBackupWidget_ComboBoxDes"));
    // getComboWidth reads m_destLabel's text and font, so the destination label must already exist
    // at this point.
    m_destCombo->setFixedWidth(getComboWidth());

    m_noteLabel = makeLabel(tr("Note"), QStringLiteral("yra_DataBackupWidget_NoteLabel"),
                            Qt::AlignLeft | Qt::AlignVCenter, this);
    setTextColor(m_noteLabel, QColor(QStringLiteral("#414d68")));

    m_noteEdit = new VLineEdit(this);
    // Reads the width just fixed on the combo, so destination and note start out equally wide.
    // onBackDirFontChanged keeps them equal afterwards.
    m_noteEdit->setFixedWidth(m_destCombo->width());
    m_noteEdit->setPlaceholderText(tr("Optional"));
    m_noteEdit->setAccessibleName(QStringLiteral("yra_DataBackupWidget_NoteContents"));
    // The note takes focus only by a click.
    m_noteEdit->setFocusPolicy(Qt::ClickFocus);
    // The limit works on the edit's inner QLineEdit. onNoteTextChanged calls enforce on every text
    // change.
    m_noteLimit = new NoteLengthLimit(m_noteEdit->lineEdit(), NoteLimit);
    connect(m_noteEdit, &VLineEdit::textChanged, this, &DataBackupWidget::onNoteTextChanged);

    m_spinner = new VSpinner(this);
    m_spinner->setAccessibleName(QStringLiteral("yra_DataBackupWidget_VSpinner"));
    m_spinner->setFocusPolicy(Qt::NoFocus);
    m_spinner->setFixedSize(16, 16);
    // Stays hidden until the backup module calls startSpinner.
    m_spinner->setVisible(false);

    m_tipsLabel = makeLabel(QString(), QStringLiteral("yra_DataBackupWidget_Tips"), Qt::AlignCenter, this);
    m_tipsLabel->setFocusPolicy(Qt::NoFocus);
    m_tipsLabel->setStyleSheet(RedTips);

    m_cancelButton = new QPushButton(tr("Cancel", "button"), this);
    m_cancelButton->setAccessibleName(QStringLiteral("yra_DataBackupWidget_Cancel"));
    m_cancelButton->setFixedSize(140, 36);

    m_startButton = new VSuggestButton(tr("Start Backup"), this);
    m_startButton->setAccessibleName(QStringLiteral("yra_DataBackupWidget_StartBackup"));
    m_startButton->setFixedSize(140, 36);
    // Start Backup stays disabled until addPaths has listed at least one row.
    m_startButton->setEnabled(false);
}

void DataBackupWidget::initLayout()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(62, 20, 62, 10);
    m_mainLayout->setAlignment(Qt::AlignHCenter);
    m_mainLayout->addWidget(m_titleLabel);

    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(m_subTitleLabel);
    selectRow->addSpacing(120);
    selectRow->addWidget(m_addButton);
    m_mainLayout->addLayout(selectRow);
    m_mainLayout->addSpacing(5);
    // The headers are set before the view is placed in the layout.
    initTableView();
    m_mainLayout->addWidget(m_tableView);

    auto *destRow = new QHBoxLayout;
    destRow->addWidget(m_destLabel);
    destRow->addSpacing(8);
    destRow->addWidget(m_destCombo);
    m_mainLayout->addLayout(destRow);
    m_mainLayout->addSpacing(10);

    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(m_noteLabel);
    noteRow->addSpacing(8);
    noteRow->addWidget(m_noteEdit);
    m_mainLayout->addLayout(noteRow);
    m_mainLayout->addSpacing(10);

    auto *tipsRow = new QHBoxLayout;
    tipsRow->addStretch();
    tipsRow->addWidget(m_spinner);
    tipsRow->addSpacing(10);
    tipsRow->addWidget(m_tipsLabel);
    tipsRow->addStretch();
    m_mainLayout->addLayout(tipsRow);
    m_mainLayout->addSpacing(10);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setAlignment(Qt::AlignHCenter);
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_startButton);
    m_mainLayout->addLayout(buttonRow);

    connect(m_addButton, &VIconButton::clicked, this, &DataBackupWidget::onAddBtnClicked);
    // A signal-to-signal connection, so the Cancel click leaves the page as the cancel signal.
    connect(m_cancelButton, &QPushButton::clicked, this, &DataBackupWidget::cancel);
    connect(m_startButton, &QPushButton::clicked, this, &DataBackupWidget::onStartBackup);
}

void DataBackupWidget::initTableView()
{
    // The three columns are the row number, the path and the delete action.
    BackupPathTable::init(m_tableView, m_model, {tr("ID."), tr("Directory"), tr("Action")});
}

int DataBackupWidget::getComboWidth() const
{
    const QString text = m_destLabel->text();
    const QFont font = m_destLabel->font();
    const QFontMetrics metrics(font);
    const int height = metrics.height();
    // The adjustment depends on the font's line height: 8 up to 20 px, 6 for 21–23, 10 for exactly
    // 24, 0 for 25–26, and 3 for anything taller.
    int adjust = 3;
    if (height <= 20)
        adjust = 8;
    else if (height <= 23)
        adjust = 6;
    else if (height == 24)
        adjust = 10;
    else if (height <= 26)
        adjust = 0;
    // Worked example: point size 10, a label of 16 characters that is 110 px wide, and a height of
    // 20 give 650 + 10 + 16 − 110 + 8 = 574. QFont::pointSize returns −1 for a font set in pixels.
    return 650 + font.pointSize() + int(text.size()) - metrics.boundingRect(text).width() + adjust;
}

bool DataBackupWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only the application's font change is acted on. Every event is then passed to
    // QWidget::eventFilter, so none is consumed here.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange)
        onBackDirFontChanged(QGuiApplication::font());
    return QWidget::eventFilter(watched, event);
}

void DataBackupWidget::onBackDirFontChanged(QFont font)
{
    // The new font is not used; the width is recomputed from the destination label's own font.
    Q_UNUSED(font)
    const int width = getComboWidth();
    m_destCombo->setFixedWidth(width);
    m_noteEdit->setFixedWidth(width);
}

void DataBackupWidget::reset()
{
    m_startButton->setEnabled(false);
    m_cancelButton->setEnabled(true);
    m_destCombo->setEnabled(true);
    m_addButton->setEnabled(true);
    m_noteEdit->clear();
    m_noteEdit->setEnabled(true);
    m_tableView->setEnabled(true);
    // Clears every path row. Start Backup was already disabled above, so the page matches a first
    // visit.
    m_model->removeRows(0, m_model->rowCount());
    m_tipsLabel->setText(QString());
    // Also hides the spinner.
    stopSpinner();
}

void DataBackupWidget::setPartitionData(const QJsonObject &disks)
{
    // fill empties the combo and m_partitions before listing, so a repeated call replaces the list
    // instead of adding to it.
    DestinationPartitions::fill(disks, m_destCombo, m_partitions);
    // With destinations present, only the tips are cleared and adding is allowed. Start Backup
    // keeps whatever state the rows gave it.
    if (!m_partitions.isEmpty()) {
        m_tipsLabel->setText(QString());
        m_addButton->setEnabled(true);
        return;
    }
    // With no destination, nothing can be added or started. The red style is set again alongside
    // the message.
    m_startButton->setEnabled(false);
    m_tipsLabel->setText(tr("Please insert a removable disk, supported format: ext4, btrfs, xfs"));
    m_tipsLabel->setStyleSheet(RedTips);
    m_addButton->setEnabled(false);
}

// Not const, because an unsupported file system opens a modal warning before the empty UUID is
// returned.
QString DataBackupWidget::getDestUUID()
{
    bool unsupported = false;
    const QString uuid = DestinationPartitions::destinationUuid(m_destCombo, m_partitions, &unsupported);
    if (unsupported)
        showWarning(QObject::tr("The file system of the device is unsupported. Please select one in ext4, btrfs, xfs format."),
                    QStringLiteral("DataBackupWidget_deviceUnsupportedVDialog"));
    return uuid;
}

QStringList DataBackupWidget::getSelectedPaths() const
{
    // Where /home is a link into /var/home the daemon is given the real place.
    return UserHome::daemonPaths(BackupPathTable::paths(m_model), m_isImmutable);
}

QString DataBackupWidget::getNote() const
{
    // Guards against a missing note edit and returns an empty string then.
    return m_noteEdit ? m_noteEdit->text() : QString();
}

QString DataBackupWidget::getBindMountPath(const QString &mountPoint) const
{
    // Returns an empty string for a mount point that has no entry.
    return m_bindMountMap.value(mountPoint);
}

void DataBackupWidget::setTips(const QString &text)
{
    m_tipsLabel->setText(text);
}

void DataBackupWidget::setTipsStyleSheet(const QString &styleSheet)
{
    m_tipsLabel->setStyleSheet(styleSheet);
}

void DataBackupWidget::startSpinner()
{
    m_spinner->setVisible(true);
    m_spinner->start();
}

void DataBackupWidget::stopSpinner()
{
    m_spinner->stop();
    m_spinner->setVisible(false);
}

void DataBackupWidget::setControlsEnabled(bool enabled)
{
    m_startButton->setEnabled(enabled);
    m_cancelButton->setEnabled(enabled);
    m_addButton->setEnabled(enabled);
    m_destCombo->setEnabled(enabled);
    m_noteEdit->setEnabled(enabled);
    // The rows' delete buttons too: what was measured is what is backed up.
    m_tableView->setEnabled(enabled);
}

void DataBackupWidget::setAddButtonEnabled(bool enabled)
{
    m_addButton->setEnabled(enabled);
}

// choosePaths gives an empty list when nothing was chosen, and the page is left untouched.
void DataBackupWidget::onAddBtnClicked(bool clicked)
{
    Q_UNUSED(clicked)
    const QStringList selected =
        BackupPathTable::choosePaths(this, QStringLiteral("DataBackupWidget_AddBtnClickedVFileDialog"));
    if (selected.isEmpty())
        return;
    addPaths(selected);
}

void DataBackupWidget::addPaths(const QStringList &paths)
{
    // Gets the new paths, the paths already listed, the bind mounts and the immutable flag. It
    // returns which paths to accept and the reasons for refusing the rest.
    const UserHome::Choice choice =
        UserHome::sortChoice(paths, BackupPathTable::paths(m_model), m_bindMountMap, m_isImmutable);

    // Each warning is a modal dialog and is shown before any row is added. Both warnings can
    // appear for one choice.
    if (choice.outsideHome)
        showWarning(tr("Please select data in the current user's home directory"),
                    QStringLiteral("DataBackupWidget_AddPathHomeWarningDialog"));
    if (choice.duplicates > 0) {
        // Names the first duplicate. With two or more, " ..." is appended, e.g. "…included in
        // /data/docs ...".
        QString text = tr("The selected directory is in included in %1").arg(choice.firstDuplicate);
        if (choice.duplicates > 1)
            text = QStringLiteral("%1 ...").arg(text);
        showWarning(text, QStringLiteral("DataBackupWidget_pathExistErrMsgDialog"));
    }

    for (const QString &path : choice.accepted)
        appendPathRow(path);
    // This stays enabled when nothing new was accepted but earlier rows remain.
    m_startButton->setEnabled(m_model->rowCount() > 0);
}

void DataBackupWidget::appendPathRow(const QString &path)
{
    QString opID;
    // Appends the row and returns the cell of the action column, with the row's operation id
    // written to opID.
    const QModelIndex actionCell = BackupPathTable::appendRow(m_model, path, &opID);
    // Created without a parent. setIndexWidget hands it to the view.
    auto *deleteWidget = new BackupPathDeleteWidget;
    deleteWidget->setPathInfo(opID, path);
    m_tableView->setIndexWidget(actionCell, deleteWidget);
    // Queued: the row takes its delete widget with it, so it goes only once
    // the widget has finished handling its own button.
    connect(deleteWidget, &BackupPathDeleteWidget::deleteBackupPathClicked, this,
            &DataBackupWidget::onDeleteBackupPathClicked, Qt::QueuedConnection);
}

void DataBackupWidget::onDeleteBackupPathClicked(QString opID)
{
    // Removes the rows that carry this operation id. Start Backup is disabled once the table is
    // empty.
    BackupPathTable::removeRows(m_model, opID);
    if (m_model->rowCount() == 0)
        m_startButton->setEnabled(false);
}

void DataBackupWidget::showWarning(const QString &message, const QString &accessibleName)
{
    // A dialog on the stack. exec blocks until the user closes it.
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.setAccessibleName(accessibleName);
    dialog.moveToCenter();
    dialog.exec();
}

void DataBackupWidget::onStartBackup()
{
    // Only the note travels with the signal; the module reads paths and destination through the
    // getters.
    Q_EMIT start(m_noteEdit->text());
}

void DataBackupWidget::onNoteTextChanged()
{
    m_noteLimit->enforce();
}
