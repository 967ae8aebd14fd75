/*
 * Builds the immutable-system backup page and fills it from the module. setDestPartition turns a
 * partition record into the card's bar, space and device texts, the low-space tip and whether
 * Start Backup can be pressed. The storage path is fixed: it is set only on an immutable system
 * and can never be edited. Start Backup emits start with the note's plain text. Every change to
 * the note goes through NoteLengthLimit, whose result becomes the "(n/max)" counter, and the note
 * field and the card are recoloured on each theme change.
 */
#include "immusystembackupwidget.h"

#include "notelengthlimit.h"
#include "partition.h"
#include "sysbackupitemframe.h"
#include "utils.h"
#include "vfilechooseredit.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "vtextedit.h"
#include "vtiplabel.h"
#include "widgetfont.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFileChooserEdit;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VTextEdit;
using Vekta::Widget::VTipLabel;

namespace {

// A system backup needs more than this many bytes free on its partition:
// exactly 1 GiB free is enough.
constexpr quint64 MaxTooSmallFreeBytes = 1073741823;

// Shared by both tip labels under the note.
const QString TipStyleSheet = QStringLiteral("QLabel {color: #FF5736;}");

// Builds a centred, unfocusable tip label in the orange-red tip style; it is used for both the
// snapshot tip and the general tip.
VLabel *makeTipLabel(const QString &accessibleName, QWidget *parent)
{
    auto *label = new VLabel(parent);
    label->setAccessibleName(accessibleName);
    label->setAlignment(Qt::AlignCenter);
    label->setFocusPolicy(Qt::NoFocus);
    label->setStyleSheet(TipStyleSheet);
    return label;
}

} // namespace

ImmuSystemBackupWidget::ImmuSystemBackupWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("ImmuSystemBackupWidget"));
    m_guiHelper = VGuiApplicationHelper::instance();
    // Connected before initUI(), but the first onThemeChange() call has to wait until after
    // initUI() because it styles the note field and the card that initUI() creates.
    connect(m_guiHelper, &VGuiApplicationHelper::themeTypeChanged, this, &ImmuSystemBackupWidget::onThemeChange);
    initUI();
    onThemeChange(VGuiApplicationHelper::instance()->themeType());
}

void ImmuSystemBackupWidget::initUI()
{
    m_titleLabel = new VLabel(tr("System Backup"), this);
    m_titleLabel->setAccessibleName(QStringLiteral("yraBackup_SystemBackupLabel"));
    m_titleLabel->setAlignment(Qt::AlignLeft);
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T3);
    WidgetFont::setWeight(m_titleLabel, QFont::Bold);

    m_descLabel = new VLabel(tr("Backup system files to protect you against system failure"), this);
    m_descLabel->setAccessibleName(QStringLiteral("yraBackup_SystemBackupSettingsDesLabel"));
    m_descLabel->setAlignment(Qt::AlignLeft);

    m_storageLabel = new VLabel(tr("Storage location:"), this);
    m_storageLabel->setAccessibleName(QStringLiteral("yraBackup_StorageLocationLabel"));
    VFontSizeManager::instance()->bind(m_storageLabel, VFontSizeManager::T4);
    WidgetFont::setWeight(m_storageLabel, QFont::Medium);

    m_storagePathEdit = new VFileChooserEdit;
    m_storagePathEdit->setFileMode(QFileDialog::Directory);
    m_storagePathEdit->lineEdit()->setMinimumWidth(640);
    m_storagePathEdit->lineEdit()->setReadOnly(true);
    // On an immutable system the fixed snapshot location is shown; elsewhere the path stays empty.
    if (Utils::isImmutableSystem())
        m_storagePathEdit->setText(QStringLiteral("/persistent/ostree/snapshot"));
    // Disabled in every case, so the location cannot be changed from this page.
    m_storagePathEdit->setEnabled(false);

    m_storageCard = new SysBackupItemFrame(
        tr("Storage space status:"),
        tr("Immutable systems use designated storage space for system backups, do not modify the storage paths"),
        QStringLiteral(":/resources/icons/v25/data_disk.svg"), this);
    m_storageCard->setIcon(QStringLiteral(":/resources/icons/v25/data_disk.svg"), QSize(96, 96));
    m_storageCard->setFixedSize(788, 198);
    m_storageCard->initUI();
    m_storageCard->initLayout();

    auto *noteLabel = new VLabel(tr("Note:"));
    noteLabel->setAccessibleName(QStringLiteral("yraBackup_SystemBackupNote"));

    m_noteEdit = new VTextEdit;
    m_noteEdit->setAccessibleName(QStringLiteral("yraBackup_SystemBackuptextEdit"));
    m_noteEdit->setFixedSize(788, 122);
    m_noteEdit->setAlignment(Qt::AlignTop);
    m_noteEdit->setPlaceholderText(tr("Optional"));
    m_noteEdit->setFocusPolicy(Qt::ClickFocus);
    m_noteEdit->setAcceptRichText(false);
    // The limit object works on the note field, and onNoteTextChanged asks it to enforce the
    // length after each edit.
    m_noteLimit = new NoteLengthLimit(m_noteEdit, m_maxNoteLength);
    connect(m_noteEdit, &VTextEdit::textChanged, this, &ImmuSystemBackupWidget::onNoteTextChanged);

    m_noteCountLabel = new VTipLabel(QStringLiteral("(0/%1)").arg(m_maxNoteLength));
    m_noteCountLabel->setFixedHeight(40);
    auto *opacity = new QGraphicsOpacityEffect(m_noteCountLabel);
    opacity->setOpacity(0.6);
    m_noteCountLabel->setGraphicsEffect(opacity);

    m_snapshotTipsLabel = makeTipLabel(QStringLiteral("yraBackup_SystemBackupOStreeTips"), this);
    m_tipsLabel = makeTipLabel(QStringLiteral("yraBackup_SystemBackupTips"), this);

    m_startButton = new QPushButton(tr("Start Backup"));
    m_startButton->setAccessibleName(QStringLiteral("yraBackup_SystemBackupBackUp"));
    m_startButton->setFixedSize(170, 36);
    // Start is enabled here only when a storage path was filled in, which happens only on an
    // immutable system; setDestPartition later decides it from the free space.
    m_startButton->setEnabled(!m_storagePathEdit->text().isEmpty());
    // The note is read as plain text at the moment of the click.
    connect(m_startButton, &QPushButton::clicked, this,
            [this] { Q_EMIT start(m_noteEdit->toPlainText()); });

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(12, 8, 0, 0);
    mainLayout->setAlignment(Qt::AlignHCenter);
    mainLayout->addWidget(m_titleLabel, 0, Qt::AlignLeft);
    mainLayout->addWidget(m_descLabel, 0, Qt::AlignLeft);
    mainLayout->addSpacing(20);

    auto *storageRow = new QHBoxLayout;
    storageRow->setContentsMargins(0, 0, 0, 0);
    storageRow->addWidget(m_storageLabel, 0, Qt::AlignLeft);
    storageRow->addStretch();
    storageRow->addWidget(m_storagePathEdit, 0, Qt::AlignRight);
    storageRow->addStretch();
    mainLayout->addLayout(storageRow);
    mainLayout->addSpacing(15);

    mainLayout->addWidget(m_storageCard, 0, Qt::AlignLeft);
    mainLayout->addSpacing(95);
    mainLayout->addSpacing(100);

    mainLayout->addWidget(noteLabel, 0, Qt::AlignLeft);
    mainLayout->addSpacing(8);

    auto *noteColumn = new QVBoxLayout;
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->setAlignment(Qt::AlignLeft);
    noteColumn->addWidget(m_noteEdit, 0, Qt::AlignLeft);
    auto *counterRow = new QHBoxLayout;
    counterRow->setContentsMargins(0, 46, 0, 0);
    counterRow->addWidget(m_noteCountLabel, 0, Qt::AlignRight);
    counterRow->addSpacing(10);
    noteColumn->addLayout(counterRow);
    mainLayout->addLayout(noteColumn);
    mainLayout->addSpacing(20);

    mainLayout->addWidget(m_snapshotTipsLabel);
    mainLayout->addWidget(m_tipsLabel);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setAlignment(Qt::AlignHCenter);
    buttonRow->addStretch();
    buttonRow->addWidget(m_startButton, 0, Qt::AlignRight);
    buttonRow->addSpacing(13);
    mainLayout->addLayout(buttonRow);
    mainLayout->addSpacing(10);
}

void ImmuSystemBackupWidget::setDestPartition(const QJsonObject &partition)
{
    Partition record;
    // Any fields that readPartitionJson leaves empty or zero are filled from the "disk", "size"
    // and "free" keys, with the sizes parsed from their text form.
    readPartitionJson(record, partition);
    if (record.name.isEmpty())
        record.name = partition.value(QLatin1String("disk")).toString().trimmed();
    if (record.size == 0)
        record.size = Utils::parseSizeText(partition.value(QLatin1String("size")).toString());
    if (record.free == 0)
        record.free = Utils::parseSizeText(partition.value(QLatin1String("free")).toString());

    // With no size, nothing can be shown: the card is zeroed and start is disabled, but the tip
    // text is left as it was.
    if (record.size == 0) {
        m_startButton->setEnabled(false);
        m_storageCard->setUsagePercent(0);
        m_storageCard->setDeviceText(QString());
        m_storageCard->setSpaceText(tr("Available: %1/%2").arg(0).arg(0));
        return;
    }

    // A partition that reports more free space than its size counts as empty.
    const quint64 usedBytes = record.free < record.size ? record.size - record.free : 0;
    m_storageCard->setUsagePercent(Utils::usagePercent(usedBytes, record.size));
    m_storageCard->setSpaceText(
        tr("Available: %1/%2").arg(Utils::formatBytes(record.free), Utils::formatBytes(record.size)));
    // A name of sda3 is shown as /dev/sda3.
    m_storageCard->setDeviceText(QStringLiteral("/dev/") + record.name);
    // Example: free 536870912 (512 MiB) shows the low-space tip and disables start; free
    // 1073741824 clears the tip and enables start.
    const bool enoughSpace = record.free > MaxTooSmallFreeBytes;
    setTips(enoughSpace ? QString() : tr("Insufficient disk space. Please clean up first."));
    m_startButton->setEnabled(enoughSpace);
}

void ImmuSystemBackupWidget::setTips(const QString &text)
{
    // setDestPartition also writes here, so a tip set by the module can be replaced by the space
    // check.
    if (m_tipsLabel)
        m_tipsLabel->setText(text);
}

void ImmuSystemBackupWidget::setTipsStyleSheet(const QString &styleSheet)
{
    if (m_tipsLabel)
        m_tipsLabel->setStyleSheet(styleSheet);
}

void ImmuSystemBackupWidget::setNote(const QString &text)
{
    // setPlainText emits textChanged, so a note set here also passes through the length limit and
    // updates the counter.
    m_noteEdit->setPlainText(text);
}

void ImmuSystemBackupWidget::onThemeChange(VGuiApplicationHelper::ColorType themeType)
{
    const bool dark = themeType == VGuiApplicationHelper::DarkType;
    // The note field and the card's Window colour follow the theme: both are white in the light
    // theme and dark grey (40,40,40) in the dark one.
    m_noteEdit->setStyleSheet(
        dark ? QStringLiteral("background-color: rgba(40, 40, 40, 1); border: none; border-radius: 8px;color: palette(text);")
             : QStringLiteral("background-color: rgba(255, 255, 255, 1); border: none; border-radius: 8px;color: palette(text);"));
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Window, dark ? QColor(40, 40, 40) : QColor(255, 255, 255));
    m_storageCard->setPalette(palette);
}

void ImmuSystemBackupWidget::onNoteTextChanged()
{
    // enforce() runs on each edit, and the number it returns is what the counter shows.
    updateNoteCharNum(m_noteLimit->enforce());
}

void ImmuSystemBackupWidget::updateNoteCharNum(int num)
{
    // Kept in the same "(n/max)" form as the initial "(0/max)" text.
    if (m_noteCountLabel)
        m_noteCountLabel->setText(QStringLiteral("(%1/%2)").arg(num).arg(m_maxNoteLength));
}
