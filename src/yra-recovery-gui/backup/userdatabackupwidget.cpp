/*
 * Builds the confirmation page of a user-data backup: a title, a tree of the entries to back up
 * with every box ticked, a disabled destination combo, a note field held to NoteLimit characters,
 * and Cancel and Start Backup buttons. The constructor lays out the page and styles the tree once,
 * then again each time the application's theme type changes. The owner fills the page through
 * setItems, setPartitionList and setNote. It hears back through cancel, or through start, which
 * carries the note text as it stands at the click. getDestUUID resolves the combo's entry against
 * m_partitions through DestinationPartitions.
 */
#include "userdatabackupwidget.h"

#include "destinationpartitions.h"
#include "notelengthlimit.h"
#include "selectfiletreeview.h"
#include "userdatatree.h"
#include "vcombobox.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vsuggestbutton.h"
#include "widgetfont.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VComboBox;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VLineEdit;
using Vekta::Widget::VSuggestButton;

namespace {

// Maximum note length handed to NoteLengthLimit. The limiter applies it after each text change,
// not the edit widget itself.
constexpr int NoteLimit = 40;

// Creates a label owned by parent with the given accessible name and alignment; the caller still
// has to add it to a layout.
VLabel *makeLabel(const QString &text, const QString &accessibleName, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new VLabel(text, parent);
    label->setAccessibleName(accessibleName);
    label->setAlignment(alignment);
    return label;
}

} // namespace

UserDataBackupWidget::UserDataBackupWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("UserDataBackupWidget"));
    // onThemeChange works on m_treeView, which initUI creates, so the direct call that gives the
    // first theme comes only after initUI.
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &UserDataBackupWidget::onThemeChange);
    initUI();
    onThemeChange();
}

void UserDataBackupWidget::initUI()
{
    // The page itself takes no focus, and the note field takes it only on a click, so nothing on
    // the page grabs the keyboard when it appears.
    setFocusPolicy(Qt::NoFocus);
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 20, 10, 10);
    mainLayout->setAlignment(Qt::AlignHCenter);

    VLabel *title = makeLabel(tr("Data Backup"), QStringLiteral("yra_UserDataBackup_DataBackupTitle"), Qt::AlignCenter,
                              this);
    VFontSizeManager::instance()->bind(title, VFontSizeManager::T4);
    WidgetFont::setWeight(title, QFont::Bold);
    mainLayout->addWidget(title);
    mainLayout->addWidget(makeLabel(tr("Select the data to back up and customize a backup location."),
                                    QStringLiteral("yra_UserDataBackup_DataBackupSubTitle"), Qt::AlignCenter, this));
    // Starts with no text; its accessible name is what identifies it.
    mainLayout->addWidget(
        makeLabel(QString(), QStringLiteral("yra_UserDataBackup_SelectedBackupLabel"), Qt::AlignLeft, this));

    m_model = new QStandardItemModel(this);
    m_treeView = new SelectFileTreeView(this);
    m_treeView->setAccessibleName(QStringLiteral("yra_UserDataBackup_TreeView"));
    m_treeView->setModel(m_model);
    m_treeView->setItemsExpandable(true);
    m_treeView->header()->setSortIndicatorShown(false);
    // Shown, not chosen: every entry here is backed up.
    m_treeView->setAllItemsChecked(true);
    mainLayout->addWidget(m_treeView);
    mainLayout->addSpacing(20);

    auto *destRow = new QHBoxLayout;
    destRow->addWidget(makeLabel(tr("Backup directory"), QStringLiteral("yra_UserDataBackup_BackupDirectory"),
                                 Qt::AlignLeft | Qt::AlignVCenter, this));
    destRow->addSpacing(8);
    m_destCombo = new VComboBox(this);
    m_destCombo->setAccessibleName(QStringLiteral("yra_UserDataBackup_ComboBox"));
    // The note field below copies this width, so the destination and the note line up.
    m_destCombo->setFixedWidth(734);
    destRow->addWidget(m_destCombo);
    mainLayout->addLayout(destRow);
    mainLayout->addSpacing(10);

    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(
        makeLabel(tr("Note"), QStringLiteral("yra_UserDataBackup_Note"), Qt::AlignLeft | Qt::AlignVCenter, this));
    noteRow->addSpacing(8);
    m_noteEdit = new VLineEdit(this);
    // setFixedWidth has already resized the combo, so this reads 734.
    m_noteEdit->setFixedWidth(m_destCombo->width());
    m_noteEdit->setPlaceholderText(tr("Optional"));
    m_noteEdit->setAccessibleName(QStringLiteral("yra_UserDataBackup_NoteContents"));
    m_noteEdit->setFocusPolicy(Qt::ClickFocus);
    m_noteLimit = new NoteLengthLimit(m_noteEdit->lineEdit(), NoteLimit);
    // Each reported text change runs the limiter, so the 40-character rule is checked again after
    // every edit.
    connect(m_noteEdit, &VLineEdit::textChanged, this, &UserDataBackupWidget::onNoteTextChanged);
    noteRow->addWidget(m_noteEdit);
    mainLayout->addLayout(noteRow);
    mainLayout->addSpacing(10);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setAlignment(Qt::AlignHCenter);
    m_cancelButton = new QPushButton(tr("Cancel", "button"), this);
    m_cancelButton->setAccessibleName(QStringLiteral("yra_UserDataBackup_Cancel"));
    m_cancelButton->setFixedSize(140, 36);
    // Fixed black text and a light grey rounded border, with a faint tint on hover; these colours
    // do not follow the theme.
    m_cancelButton->setStyleSheet(QStringLiteral(
        "QPushButton {color: #000000;border:2px solid;border-color: rgb(235,236,237);border-radius:10px;"
        "padding:2px 4px;background-color: transparent;}"
        "QPushButton:hover{color: #000000;border:2px solid;border-color: rgb(235,236,237);border-radius:10px;"
        "padding:2px 4px;background-color:rgba(0,0,0,0.03);}"));
    buttonRow->addWidget(m_cancelButton);
    m_startButton = new VSuggestButton(tr("Start Backup"), this);
    m_startButton->setAccessibleName(QStringLiteral("yra_UserDataBackup_BackUp"));
    m_startButton->setFixedSize(140, 36);
    buttonRow->addWidget(m_startButton);
    mainLayout->addLayout(buttonRow);

    connect(m_cancelButton, &QPushButton::clicked, this, &UserDataBackupWidget::cancel);
    // The note is read at the moment of the click, after the limiter has run on the last change,
    // so it is what the field shows rather than what setNote first put there.
    connect(m_startButton, &QPushButton::clicked, this, [this] { Q_EMIT start(m_noteEdit->text()); });
}

void UserDataBackupWidget::onThemeChange()
{
    // Shared with the other selection page so both trees look the same; outside the light theme
    // this leaves the view's style sheet as it was.
    UserDataTree::applyTheme(m_treeView);
}

void UserDataBackupWidget::onNoteTextChanged()
{
    m_noteLimit->enforce();
}

void UserDataBackupWidget::setItems(const QList<FileItem> &items)
{
    // markLevels is false because this page's tree needs no level data. The first two texts become
    // the headers and the last two are what a row's type column shows. The model is cleared first,
    // so each call replaces the previous list.
    UserDataTree::fill(m_model, m_treeView, items, false, {tr("Name"), tr("Type"), tr("Directory"), tr("File")});
}

void UserDataBackupWidget::setPartitionList(const QString &destination)
{
    // Clearing first leaves exactly one entry; disabling the combo then stops the user from
    // changing it.
    m_destCombo->clear();
    m_destCombo->addItem(destination);
    m_destCombo->setEnabled(false);
}

void UserDataBackupWidget::setNote(const QString &note)
{
    // Sets only the starting text: start later reports whatever the field holds when the button is
    // clicked.
    m_noteEdit->setText(note);
}

QString UserDataBackupWidget::getDestUUID() const
{
    // Maps the combo's current entry to a partition UUID using m_partitions.
    return DestinationPartitions::destinationUuid(m_destCombo, m_partitions);
}
