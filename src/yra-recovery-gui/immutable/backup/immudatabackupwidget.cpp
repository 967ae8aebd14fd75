/*
 * Implements the data backup page: the user adds directories to a table, chooses a destination
 * partition in a combo box and may write a note, then presses Start Backup, which emits only the
 * note. The module reads the paths, the destination UUID and the note back through the getters.
 * The constructor builds the widgets, lays them out, wires the signals and reads /etc/fstab once
 * for bind mounts, which addPaths uses to sort the user's choices. Adding and deleting rows keeps
 * the start button in step with whether the table has rows. An event filter on the application
 * resizes the destination and note fields when the application font changes.
 */
#include "immudatabackupwidget.h"

#include "backuppathtable.h"
#include "baseitemdelegate.h"
#include "basetableview.h"
#include "destinationpartitions.h"
#include "fstab.h"
#include "immubackuppathdeletewidget.h"
#include "notelengthlimit.h"
#include "sysroot.h"
#include "userhome.h"
#include "utils.h"
#include "vcombobox.h"
#include "vdialog.h"
#include "vfontsizemanager.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vspinner.h"
#include "vstyle.h"
#include "vtextedit.h"
#include "widgetfont.h"

#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Widget::VComboBox;
using Vekta::Widget::VDialog;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VIconButton;
using Vekta::Widget::VLabel;
using Vekta::Widget::VSpinner;
using Vekta::Widget::VStyle;
using Vekta::Widget::VTextEdit;

namespace {

// This is the red style for the tips label. setPartitionData applies it again because
// setTipsStyleSheet can replace it with another style.
const QString RedTips = QStringLiteral("QLabel {color: #FF5736;}");

// Sets the BrightText brush in every colour group of the widget's palette.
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

ImmuDataBackupWidget::ImmuDataBackupWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(610);
    setAccessibleName(QStringLiteral("yraDataBackup_ImmuDataBackupWidget"));
    initUI();
    initLayout();

    connect(m_addButton, &VIconButton::clicked, this, &ImmuDataBackupWidget::onAddBtnClicked);
    connect(m_startButton, &QPushButton::clicked, this, &ImmuDataBackupWidget::onStartBackup);
    connect(m_noteEdit, &VTextEdit::textChanged, this, &ImmuDataBackupWidget::onNoteTextChanged);
    // The application's font change, told to the application object.
    qGuiApp->installEventFilter(this);

    // fstab is read only here, so the bind-mount map reflects the system as it was when the page
    // was built.
    m_fstabInfos = FSTab::getFSTabInfo(SysRoot::path(QStringLiteral("/etc/fstab")));
    FSTab::getBindMountMap(m_fstabInfos, m_bindMountMap);
    m_isImmutable = Utils::isImmutableSystem();
}

void ImmuDataBackupWidget::initUI()
{
    m_titleLabel = makeLabel(tr("Data Backup"), QStringLiteral("yra_ImmuDataBackupWidget_Title"), Qt::AlignLeft, this);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T2);
    WidgetFont::setWeight(m_titleLabel, QFont::DemiBold);
    setTextColor(m_titleLabel, QColor(QStringLiteral("#001A2E")));

    m_descLabel = makeLabel(tr("Specify files and directories to back up, so as to avoid data loss or damage"),
                            QStringLiteral("yra_ImmuDataBackupWidget_Title"), Qt::AlignLeft, this);
    VFontSizeManager::instance()->bind(m_descLabel, VFontSizeManager::T4);
    WidgetFont::setWeight(m_descLabel, QFont::Medium);
    setTextColor(m_descLabel, QColor(QStringLiteral("#001A2E")));

    m_selectLabel = makeLabel(tr("Select the data to back up"), QStringLiteral("yra_ImmuDataBackupWidget_BackupDirTitle"),
                              Qt::AlignLeft | Qt::AlignVCenter, this);
    WidgetFont::setWeight(m_selectLabel, QFont::DemiBold);
    setTextColor(m_selectLabel, Qt::black);

    m_addButton = new VIconButton(QStyle::StandardPixmap(VStyle::SP_IncreaseElement), this);
    m_addButton->setAccessibleName(QStringLiteral("yra_ImmuDataBackupWidget_addIconButton"));
    m_addButton->setFixedSize(36, 36);

    // Parenting the model to the page ties its lifetime to the page rather than to the view.
    m_model = new QStandardItemModel;
    m_model->setParent(this);
    m_tableView = new BaseTableView(this);
    m_tableView->setAccessibleName(QStringLiteral("yra_ImmuDataBackupWidget_tableView"));
    m_tableView->setModel(m_model);
    m_tableView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tableView->setItemDelegate(new BaseItemDelegate(m_tableView));
    m_tableView->setFixedHeight(250);
    // The table has three columns. appendPathRow fills the last one, the action column, with a
    // delete widget for each row.
    BackupPathTable::init(m_tableView, m_model, {tr("ID."), tr("Directory"), tr("Action")});

    m_destLabel = makeLabel(tr("Backup directory"), QStringLiteral("yra_ImmuDataBackupWidget_BackupDirectory"),
                            Qt::AlignLeft | Qt::AlignVCenter, this);
    setTextColor(m_destLabel, QColor(QStringLiteral("#414D68")));

    m_destCombo = new VComboBox(this);
    m_destCombo->setAccessibleName(QStringLiteral("yra_ImmuDataBackupWidget_ComboBox"));
    m_destCombo->setAccessibleDescription(QStringLiteral("yra_ImmuDataBackupWidget_ComboBoxDes"));
    // destinationWidth reads m_destLabel, so the label must be created before this line.
    m_destCombo->setFixedWidth(destinationWidth());

    m_noteLabel = makeLabel(tr("Note"), QStringLiteral("yra_ImmuDataBackupWidget_NoteLabel"),
                            Qt::AlignLeft | Qt::AlignVCenter, this);
    setTextColor(m_noteLabel, QColor(QStringLiteral("#414D68")));

    m_noteEdit = new VTextEdit(this);
    // The note field copies the combo's width so the two line up. onBackDirFontChanged later sets
    // both to the same value.
    m_noteEdit->setFixedWidth(m_destCombo->width());
    m_noteEdit->setPlaceholderText(tr("Optional"));
    m_noteEdit->setAccessibleName(QStringLiteral("yra_ImmuDataBackupWidget_NoteContents"));
    m_noteEdit->setFocusPolicy(Qt::StrongFocus);
    m_noteEdit->setAcceptRichText(false);
    m_noteEdit->setFixedHeight(69);
    m_noteLimit = new NoteLengthLimit(m_noteEdit, NoteLimit);

    // The counter is a child of the note field. The negative spacing in initLayout moves it onto
    // the field's lower edge.
    m_noteCountLabel = new VLabel(QStringLiteral("(%1/%2)").arg(0).arg(NoteLimit), m_noteEdit);

    m_spinner = new VSpinner(this);
    m_spinner->setAccessibleName(QStringLiteral("yra_ImmuDataBackupWidget_VSpinner"));
    m_spinner->setFocusPolicy(Qt::NoFocus);
    m_spinner->setFixedSize(16, 16);
    m_spinner->setVisible(false);

    m_tipsLabel = makeLabel(QString(), QStringLiteral("yra_ImmuDataBackupWidget_Tips"), Qt::AlignCenter, this);
    m_tipsLabel->setFocusPolicy(Qt::NoFocus);
    m_tipsLabel->setStyleSheet(RedTips);

    m_startButton = new QPushButton(tr("Start Backup"), this);
    m_startButton->setAccessibleName(QStringLiteral("yra_ImmuDataBackupWidget_StartBackup"));
    m_startButton->setFixedSize(170, 36);
    m_startButton->setEnabled(false);
}

void ImmuDataBackupWidget::initLayout()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(12, 8, 12, 30);
    mainLayout->setAlignment(Qt::AlignHCenter);
    mainLayout->addWidget(m_titleLabel);
    // The negative spacing pulls the description up toward the title.
    mainLayout->addSpacing(-6);
    mainLayout->addWidget(m_descLabel);

    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(m_selectLabel);
    selectRow->addSpacing(120);
    selectRow->addWidget(m_addButton);
    mainLayout->addLayout(selectRow);
    mainLayout->addSpacing(5);
    mainLayout->addWidget(m_tableView);

    auto *destRow = new QHBoxLayout;
    destRow->addWidget(m_destLabel);
    destRow->addSpacing(8);
    destRow->addWidget(m_destCombo);
    mainLayout->addLayout(destRow);
    mainLayout->addSpacing(10);

    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(m_noteLabel);
    noteRow->addSpacing(8);
    noteRow->addWidget(m_noteEdit);
    mainLayout->addLayout(noteRow);
    // The counter sits on the lower edge of the note field.
    mainLayout->addSpacing(-34);

    auto *counterRow = new QHBoxLayout;
    counterRow->addWidget(m_noteCountLabel, 0, Qt::AlignRight);
    counterRow->addSpacing(10);
    mainLayout->addLayout(counterRow);
    mainLayout->addSpacing(10);

    auto *tipsRow = new QHBoxLayout;
    tipsRow->addStretch();
    tipsRow->addWidget(m_spinner);
    tipsRow->addSpacing(10);
    tipsRow->addWidget(m_tipsLabel);
    tipsRow->addStretch();
    mainLayout->addLayout(tipsRow);
    mainLayout->addSpacing(10);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setAlignment(Qt::AlignHCenter);
    buttonRow->addStretch();
    buttonRow->addWidget(m_startButton);
    mainLayout->addLayout(buttonRow);
}

// Computes the width for the destination combo and the note field from the destination label's
// font. The base is 740, plus the label's character count, minus the label's pixel width, plus the
// font's point size, plus an adjustment taken from the font height: 8 up to 20, 6 for 21–23, 10 at
// 24, 0 for 25–26, and 3 above that. For example, a height of 22, a 16-character label 110 px wide
// and 10 pt gives 740+16−110+10+6 = 662.
int ImmuDataBackupWidget::destinationWidth() const
{
    const QString text = m_destLabel->text();
    const QFont font = m_destLabel->font();
    const QFontMetrics metrics(font);
    const int height = metrics.height();
    int adjust = 3;
    if (height <= 20)
        adjust = 8;
    else if (height <= 23)
        adjust = 6;
    else if (height == 24)
        adjust = 10;
    else if (height <= 26)
        adjust = 0;
    return 740 + int(text.size()) - metrics.boundingRect(text).width() + font.pointSize() + adjust;
}

bool ImmuDataBackupWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only font changes sent to the application object are handled. The event is always passed on,
    // never consumed.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange)
        onBackDirFontChanged(QGuiApplication::font());
    return QWidget::eventFilter(watched, event);
}

void ImmuDataBackupWidget::onBackDirFontChanged(QFont font)
{
    // The argument is ignored; the width is recomputed from the label's current font.
    Q_UNUSED(font)
    const int width = destinationWidth();
    m_destCombo->setFixedWidth(width);
    m_noteEdit->setFixedWidth(width);
}

// Returns the page to an empty state: no rows, note or tip, inputs enabled and start disabled. The
// partitions already in the combo are kept.
void ImmuDataBackupWidget::reset()
{
    m_startButton->setEnabled(false);
    m_destCombo->setEnabled(true);
    m_addButton->setEnabled(true);
    m_noteEdit->clear();
    m_noteEdit->setEnabled(true);
    m_model->removeRows(0, m_model->rowCount());
    m_tipsLabel->setText(QString());
    stopSpinner();
}

// DestinationPartitions::fill fills both the combo and m_partitions. With no usable partition,
// adding paths and starting are blocked and a red tip asks for a disk. With partitions, the tip is
// cleared and adding is allowed, but the start button is left as it was.
void ImmuDataBackupWidget::setPartitionData(const QJsonObject &disks)
{
    DestinationPartitions::fill(disks, m_destCombo, m_partitions);

    if (!m_partitions.isEmpty()) {
        m_tipsLabel->setText(QString());
        m_addButton->setEnabled(true);
        return;
    }
    m_startButton->setEnabled(false);
    m_tipsLabel->setText(tr("Please insert a removable disk, supported format: ext4, btrfs, xfs"));
    m_tipsLabel->setStyleSheet(RedTips);
    m_addButton->setEnabled(false);
}

// This may show a modal warning when the chosen device's file system is unsupported. The UUID is
// returned in either case, so callers must not assume the warning stopped anything.
QString ImmuDataBackupWidget::getDestUUID()
{
    bool unsupported = false;
    const QString uuid = DestinationPartitions::destinationUuid(m_destCombo, m_partitions, &unsupported);
    if (unsupported)
        showWarning(tr("The file system of the device is unsupported. Please select one in ext4, btrfs, xfs format."),
                    QStringLiteral("ImmuDataBackupWidget_deviceUnsupportedVDialog"));
    return uuid;
}

QStringList ImmuDataBackupWidget::getSelectedPaths() const
{
    // Where /home is a link into /var/home the daemon is given the real place.
    return UserHome::daemonPaths(BackupPathTable::paths(m_model), m_isImmutable);
}

QString ImmuDataBackupWidget::getNote() const
{
    return m_noteEdit ? m_noteEdit->toPlainText() : QString();
}

// A mount point that is not in the map yields an empty string.
QString ImmuDataBackupWidget::getBindMountSource(const QString &mountPoint) const
{
    return m_bindMountMap.value(mountPoint);
}

void ImmuDataBackupWidget::setTips(const QString &text)
{
    m_tipsLabel->setText(text);
}

void ImmuDataBackupWidget::setTipsStyleSheet(const QString &styleSheet)
{
    m_tipsLabel->setStyleSheet(styleSheet);
}

void ImmuDataBackupWidget::startSpinner()
{
    m_spinner->setVisible(true);
    m_spinner->start();
}

void ImmuDataBackupWidget::stopSpinner()
{
    m_spinner->stop();
    m_spinner->setVisible(false);
}

// The four inputs are locked or freed together. Enabling them also enables start, whether or not
// the table has rows.
void ImmuDataBackupWidget::setStartBackupEnabled(bool enabled)
{
    m_startButton->setEnabled(enabled);
    m_addButton->setEnabled(enabled);
    m_destCombo->setEnabled(enabled);
    m_noteEdit->setEnabled(enabled);
}

// An empty selection, including a cancelled dialog, changes nothing.
void ImmuDataBackupWidget::onAddBtnClicked(bool clicked)
{
    Q_UNUSED(clicked)
    const QStringList selected =
        BackupPathTable::choosePaths(this, QStringLiteral("ImmuDataBackupWidget_AddBtnClickedVFileDialog"));
    if (selected.isEmpty())
        return;
    addPaths(selected);
}

// UserHome::sortChoice splits the selection against the rows already in the table and the bind
// mounts. Both warnings are modal and may appear one after the other before any row is added. The
// duplicate message names only the first duplicate and gets " ..." appended when there are more.
// For example, three duplicates starting with /home/u/Docs name /home/u/Docs followed by "...".
void ImmuDataBackupWidget::addPaths(const QStringList &paths)
{
    const UserHome::Choice choice =
        UserHome::sortChoice(paths, BackupPathTable::paths(m_model), m_bindMountMap, m_isImmutable);

    if (choice.outsideHome)
        showWarning(tr("Please select data in the current user's home directory"),
                    QStringLiteral("ImmuDataBackupWidget_AddPathHomeWarningDialog"));
    if (choice.duplicates > 0) {
        QString text = tr("The selected directory is in included in %1").arg(choice.firstDuplicate);
        if (choice.duplicates > 1)
            text = tr("%1 ...").arg(text);
        showWarning(text, QStringLiteral("ImmuDataBackupWidget_pathExistErrMsgDialog"));
    }

    for (const QString &path : choice.accepted)
        appendPathRow(path);
    // Start follows the row count, so it stays enabled when earlier rows remain even if every new
    // choice was rejected.
    m_startButton->setEnabled(m_model->rowCount() > 0);
}

void ImmuDataBackupWidget::appendPathRow(const QString &path)
{
    QString opID;
    // appendRow gives back the action cell of the new row and writes that row's identifier into
    // opID. The delete widget later sends this identifier back to have the row removed.
    const QModelIndex actionCell = BackupPathTable::appendRow(m_model, path, &opID);
    // The widget is created without a parent; setIndexWidget hands it to the view, which then owns
    // it.
    auto *deleteWidget = new ImmuBackupPathDeleteWidget;
    deleteWidget->setPathInfo(opID, path);
    m_tableView->setIndexWidget(actionCell, deleteWidget);
    connect(deleteWidget, &ImmuBackupPathDeleteWidget::deleteBackupPathClicked, this,
            &ImmuDataBackupWidget::onDeleteBackupPathClicked);
}

// Only the start button follows an empty table here; the add button and the other inputs are left
// as they are.
void ImmuDataBackupWidget::onDeleteBackupPathClicked(QString opID)
{
    BackupPathTable::removeRows(m_model, opID);
    if (m_model->rowCount() == 0)
        m_startButton->setEnabled(false);
}

void ImmuDataBackupWidget::showWarning(const QString &message, const QString &accessibleName)
{
    VDialog dialog(this);
    dialog.setMessage(message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));
    dialog.setAccessibleName(accessibleName);
    dialog.moveToCenter();
    dialog.exec();
}

void ImmuDataBackupWidget::onStartBackup()
{
    // Only the note travels with the signal; the module fetches paths and destination through the
    // getters.
    Q_EMIT start(m_noteEdit->toPlainText());
}

void ImmuDataBackupWidget::onNoteTextChanged()
{
    // The value returned by NoteLengthLimit::enforce is shown as the note's character count next
    // to NoteLimit.
    updateNoteCharNum(m_noteLimit->enforce());
}

void ImmuDataBackupWidget::updateNoteCharNum(int num)
{
    m_noteCountLabel->setText(QStringLiteral("(%1/%2)").arg(num).arg(NoteLimit));
    m_noteCountLabel->setAutoFillBackground(false);
}
