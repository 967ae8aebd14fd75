/*
 * Lays out the classic system-backup page top to bottom: a title, an icon, a location row, a usage
 * bar with its size text and Manage link, the note edit, two tip lines, then Cancel and Start
 * Backup. Each button only emits a signal for the module to act on. The module fills the page
 * through the setters. setDestPartition turns one partition object into a destination name and a
 * usage figure. setDestinationShown then shows the location widgets and enables Start Backup
 * together, and clearDestPartition hides and disables them together.
 */
#include "systembackupwidget.h"

#include "notelengthlimit.h"
#include "partition.h"
#include "utils.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vprogressbar.h"
#include "vsuggestbutton.h"
#include "widgetfont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VLineEdit;
using Vekta::Widget::VProgressBar;
using Vekta::Widget::VSuggestButton;

namespace {

// The length handed to the NoteLengthLimit that guards the note edit.
constexpr int MaxNoteLength = 40;

// Makes the location and Manage buttons borderless text links; setLocationChangeEnabled swaps it
// with the disabled variant below.
const QString LinkStyleSheet =
    QStringLiteral("QPushButton {color: #0081FF;border: none;background-color: transparent;}");
// The grey of a location that may not change (rgb: an rgba colour without
// its alpha is no colour to the style sheet parser, and the link stayed blue).
const QString DisabledLinkStyleSheet =
    QStringLiteral("QPushButton {color: rgb(193, 194, 195);border: none;background-color: transparent;}");
// Shared by both tip labels through makeTipLabel.
const QString TipStyleSheet = QStringLiteral("QLabel {color: #FF5736;}");

// Returns a parentless label; the page's layout takes ownership once the label is added.
VLabel *makeTipLabel(const QString &accessibleName)
{
    auto *label = new VLabel;
    label->setAccessibleName(accessibleName);
    label->setAlignment(Qt::AlignCenter);
    label->setFocusPolicy(Qt::NoFocus);
    label->setStyleSheet(TipStyleSheet);
    return label;
}

// Parentless like makeTipLabel's labels; the layout that receives the button reparents it to the
// page.
QPushButton *makeLinkButton(const QString &text, const QString &accessibleName)
{
    auto *button = new QPushButton(text);
    button->setAccessibleName(accessibleName);
    button->setStyleSheet(LinkStyleSheet);
    return button;
}

} // namespace

// The theme signal is connected before the widgets exist, and onThemeChange is called once
// afterwards, so it runs for the current theme as well as for every later change.
SystemBackupWidget::SystemBackupWidget(QWidget *parent)
    : QWidget(parent)
    , m_guiHelper(VGuiApplicationHelper::instance())
{
    setAccessibleName(QStringLiteral("SystemBackupWidget"));
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &SystemBackupWidget::onThemeChange);
    initUI();
    onThemeChange();
}

void SystemBackupWidget::initUI()
{
    // Installing the layout on this page makes every widget added below a child of the page.
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 20, 0, 10);
    mainLayout->setAlignment(Qt::AlignHCenter);

    auto *title = new VLabel(tr("System backup"));
    title->setAccessibleName(QStringLiteral("yraBackup_SystemBackupLabel"));
    title->setAlignment(Qt::AlignCenter);
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T4);
    WidgetFont::setWeight(title, QFont::Bold);
    mainLayout->addWidget(title);

    mainLayout->addSpacing(54);
    auto *icon = new VLabel;
    icon->setAccessibleName(QStringLiteral("yraBackup_FileManagerIconLabel"));
    icon->setPixmap(Utils::hidpiPixmap(QStringLiteral(":/resources/icons/file_manager.svg"), QSize(96, 96)));
    mainLayout->addWidget(icon, 4, Qt::AlignHCenter);

    // Storage label and destination start hidden, so a fresh page shows only the "Select backup
    // directory" link in this row.
    m_storageLocationLabel = new VLabel(tr("Storage location:"));
    m_storageLocationLabel->setAccessibleName(QStringLiteral("yraBackup_StorageLocationLabel"));
    m_storageLocationLabel->hide();
    m_destinationLabel = new VLabel;
    m_destinationLabel->setAccessibleName(QStringLiteral("yraBackup_PartitionTextLabel"));
    m_destinationLabel->hide();
    m_locationButton = makeLinkButton(tr("Select backup directory"), QStringLiteral("yraBackup_SelectBackupDirectory"));
    auto *locationRow = new QHBoxLayout;
    locationRow->setAlignment(Qt::AlignHCenter);
    locationRow->addWidget(m_storageLocationLabel);
    locationRow->addWidget(m_destinationLabel);
    locationRow->addWidget(m_locationButton);
    mainLayout->addLayout(locationRow);
    mainLayout->addSpacing(30);

    // The usage bar, size text and Manage link stay hidden until setDestinationShown(true).
    m_usageBar = new VProgressBar;
    m_usageBar->setFixedSize(200, 10);
    m_usageBar->setTextVisible(false);
    m_usageBar->hide();
    m_sizeLabel = new VLabel;
    m_sizeLabel->setAccessibleName(QStringLiteral("yraBackup_SystemBackupSize"));
    m_sizeLabel->setAlignment(Qt::AlignCenter);
    m_sizeLabel->hide();
    m_manageButton = makeLinkButton(tr("Manage"), QStringLiteral("yraBackup_Manage"));
    m_manageButton->hide();
    auto *usageColumn = new QVBoxLayout;
    usageColumn->setAlignment(Qt::AlignHCenter);
    usageColumn->addWidget(m_usageBar, 0, Qt::AlignHCenter);
    usageColumn->addSpacing(5);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->setAlignment(Qt::AlignHCenter);
    sizeRow->addWidget(m_sizeLabel);
    sizeRow->addWidget(m_manageButton);
    usageColumn->addLayout(sizeRow);
    mainLayout->addLayout(usageColumn);
    mainLayout->addSpacing(30);

    auto *noteLabel = new VLabel(tr("Note"));
    noteLabel->setAccessibleName(QStringLiteral("yraBackup_SystemBackupNote"));
    m_noteEdit = new VLineEdit;
    m_noteEdit->setFixedSize(410, 52);
    m_noteEdit->lineEdit()->setFixedSize(410, 52);
    m_noteEdit->setAlignment(Qt::AlignVCenter);
    m_noteEdit->setPlaceholderText(tr("Optional"));
    m_noteEdit->setAccessibleName(QStringLiteral("yraBackup_SystemBackuptextEdit"));
    // Click focus only: the note does not take focus through Tab or when the page opens.
    m_noteEdit->setFocusPolicy(Qt::ClickFocus);
    // The limit alone keeps the note short: a maximum length of the edit
    // would cut a typed or pasted text between the halves of a character
    // (an emoji) and leave the limit nothing to do.
    m_noteLimit = new NoteLengthLimit(m_noteEdit->lineEdit(), MaxNoteLength);
    // Every edit, typed or pasted, has the limit trim the text at once.
    connect(m_noteEdit, &VLineEdit::textChanged, this, &SystemBackupWidget::onNoteTextChanged);
    auto *noteColumn = new QVBoxLayout;
    noteColumn->setAlignment(Qt::AlignCenter);
    noteColumn->addWidget(noteLabel);
    noteColumn->addWidget(m_noteEdit);
    mainLayout->addLayout(noteColumn);
    mainLayout->addStretch(30);

    // The atomic-updates tip stays empty unless setLocationChangeEnabled(false) fills it; the
    // second label carries whatever setTips sets.
    m_atomicTipsLabel = makeTipLabel(QStringLiteral("yraBackup_SystemBackupOStreeTips"));
    m_tipsLabel = makeTipLabel(QStringLiteral("yraBackup_SystemBackupTips"));
    mainLayout->addWidget(m_atomicTipsLabel);
    mainLayout->addWidget(m_tipsLabel);

    m_cancelButton = new QPushButton(tr("Cancel", "button"));
    m_cancelButton->setAccessibleName(QStringLiteral("yraBackup_SystemBackupCancel"));
    m_cancelButton->setFixedSize(140, 36);
    m_startButton = new VSuggestButton(tr("Start Backup"));
    m_startButton->setAccessibleName(QStringLiteral("yraBackup_SystemBackupBackUp"));
    m_startButton->setFixedSize(140, 36);
    // Start Backup stays disabled until a destination with a known size is shown.
    m_startButton->setEnabled(false);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setAlignment(Qt::AlignHCenter);
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addSpacing(10);
    buttonRow->addWidget(m_startButton);
    mainLayout->addLayout(buttonRow);

    connect(m_cancelButton, &QPushButton::clicked, this, &SystemBackupWidget::cancel);
    // The note goes out exactly as typed, untrimmed, read at the moment of the click.
    connect(m_startButton, &QPushButton::clicked, this, [this] { Q_EMIT start(m_noteEdit->text()); });
    // The page passes itself as the parent widget for whatever the module opens in response.
    connect(m_locationButton, &QPushButton::clicked, this, [this] { Q_EMIT notifySetDestPartition(this); });
    connect(m_manageButton, &QPushButton::clicked, this, &SystemBackupWidget::notifyBackupManage);
}

void SystemBackupWidget::setTips(const QString &text)
{
    m_tipsLabel->setText(text);
}

void SystemBackupWidget::setTipsStyleSheet(const QString &styleSheet)
{
    m_tipsLabel->setStyleSheet(styleSheet);
}

void SystemBackupWidget::setNote(const QString &text)
{
    m_noteEdit->setText(text);
}

// Enabling also clears the atomic-updates explanation, so toggling back leaves no stale tip.
void SystemBackupWidget::setLocationChangeEnabled(bool enabled)
{
    m_locationButton->setEnabled(enabled);
    m_locationButton->setStyleSheet(enabled ? LinkStyleSheet : DisabledLinkStyleSheet);
    m_atomicTipsLabel->setText(
        enabled ? QString()
                : tr("The system uses atomic updates and you cannot change the backup location for system backup."));
}

// readPartitionJson fills the record first. Only a field it left empty or zero falls back to the
// raw "disk", "size" or "used" key, and size texts are parsed by Utils::parseSizeText.
void SystemBackupWidget::setDestPartition(const QJsonObject &partition)
{
    Partition record;
    readPartitionJson(record, partition);
    if (record.name.isEmpty() && partition.contains(QLatin1String("disk")))
        record.name = partition.value(QLatin1String("disk")).toString().trimmed();
    if (record.size == 0 && partition.contains(QLatin1String("size")))
        record.size = Utils::parseSizeText(partition.value(QLatin1String("size")).toString());
    if (record.used == 0 && partition.contains(QLatin1String("used")))
        record.used = Utils::parseSizeText(partition.value(QLatin1String("used")).toString());

    // On an immutable system the fixed snapshot directory is shown in place of the partition's
    // name.
    m_destinationLabel->setText(Utils::isImmutableSystem() ? QStringLiteral("/persistent/ostree/snapshot")
                                                           : record.name);
    // The name and the "Change" label are set before the size check. A partition without a size
    // therefore updates them but keeps the widgets' earlier visibility and Start Backup's state.
    m_locationButton->setText(tr("Change"));
    m_locationButton->setAccessibleName(QStringLiteral("yraBackup_SystemBackupChange"));
    if (record.size == 0)
        return;

    // Integer percentage capped at 100: used 30 of size 120 gives 3000 / 120 = 25; used above size
    // gives 100.
    m_usageBar->setValue(int(qMin<quint64>(record.used * 100 / record.size, 100)));
    m_sizeLabel->setText(tr("Size: %1/%2").arg(Utils::formatBytes(record.used), Utils::formatBytes(record.size)));
    setDestinationShown(true);
}

// Puts the location row back to the state initUI left it in.
void SystemBackupWidget::clearDestPartition()
{
    m_destinationLabel->clear();
    m_sizeLabel->clear();
    m_usageBar->setValue(0);
    m_locationButton->setText(tr("Select backup directory"));
    m_locationButton->setAccessibleName(QStringLiteral("yraBackup_SelectBackupDirectory"));
    setDestinationShown(false);
}

// Start Backup's enabled state is tied to the visibility of the location widgets, so the two can
// never disagree.
void SystemBackupWidget::setDestinationShown(bool shown)
{
    m_usageBar->setVisible(shown);
    m_sizeLabel->setVisible(shown);
    m_manageButton->setVisible(shown);
    m_storageLocationLabel->setVisible(shown);
    m_destinationLabel->setVisible(shown);
    m_startButton->setEnabled(shown);
}

void SystemBackupWidget::onThemeChange()
{
}

// All trimming is left to NoteLengthLimit; this slot only triggers it.
void SystemBackupWidget::onNoteTextChanged()
{
    m_noteLimit->enforce();
}
