// yra-widget-shots: renders each common widget, as a page would show it, in
// the light and the dark theme, for looking at them.
//
//   yra-widget-shots OUTPUT_DIR
//
// Writes OUTPUT_DIR/widgets-<name>-light.png and -dark.png.

#include "baseitemdelegate.h"
#include "basetableview.h"
#include "itemframe.h"
#include "progresswidget.h"
#include "radioitem.h"
#include "settingsgroup.h"
#include "progresswidgetv2.h"
#include "resultwidget.h"
#include "resultwidgetv2.h"

#include "utils.h"
#include "vapplication.h"
#include "vguiapplicationhelper.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <functional>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VApplication;

namespace {

// A page-sized window with @p content, in the window's colours.
std::unique_ptr<QWidget> framed(QWidget *content, const QSize &size)
{
    // The window owns the layout and, through it, content, so releasing the returned pointer
    // deletes the whole tree; the resize also marks the window as resized, which main() checks
    // before it applies its default page size.
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(content);
    window->resize(size);
    return window;
}

// Three backup cards in a row with the middle one checked, above two restore rows with the first
// one checked, so both states of both layouts appear in one shot.
std::unique_ptr<QWidget> cards()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *row = new QHBoxLayout;
    const QStringList titles{QStringLiteral("System Backup"), QStringLiteral("Data Backup"),
                             QStringLiteral("System Clone")};
    for (int i = 0; i < titles.size(); ++i) {
        // Layout, size and icon are all set before initLayout() is called and the checked state
        // only after it; the restore rows below keep the same order.
        auto *card = new ItemFrame(titles.at(i), QStringLiteral("Back up the partitions that store system files"),
                                   QString());
        card->setDescriptionVisible(true);
        card->setItemLayout(ItemFrame::BackupCardLayout);
        card->setFixedSize(218, 218);
        card->setIconPixmap(QStringLiteral(":/resources/icons/success.svg"), QSize(100, 100));
        card->initLayout();
        card->setChecked(i == 1);
        row->addWidget(card);
    }
    layout->addLayout(row);
    for (int i = 0; i < 2; ++i) {
        auto *card = new ItemFrame(
            i == 0 ? QStringLiteral("Restore the system") : QStringLiteral("Restore user data"),
            QStringLiteral("Restore the system partitions from a backup point chosen in the list of backups, "
                           "so that the computer works as it did then"),
            QString());
        card->setItemLayout(ItemFrame::RestoreRowLayout);
        card->setFixedSize(600, 85);
        card->setIconPixmap(QStringLiteral(":/resources/icons/fail.svg"), QSize(56, 56));
        card->initLayout();
        card->setChecked(i == 0);
        layout->addWidget(card);
    }
    return framed(content, QSize(720, 470));
}

std::unique_ptr<QWidget> table()
{
    // A four-column table with a header, six rows and delegate-drawn cells; the model is parented
    // to the view, so deleting the view frees it.
    auto *view = new BaseTableView;
    auto *model = new QStandardItemModel(view);
    model->setObjectName(QStringLiteral("ID_UserDataBackupSelectWidget"));
    const QStringList headers{QStringLiteral("Time"), QStringLiteral("User"), QStringLiteral("Note"),
                              QStringLiteral("Status")};
    for (const QString &title : headers) {
        auto *item = new QStandardItem(title);
        item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        // Passing the current column count appends each header: the first title goes to column 0,
        // which makes the count 1, so the next goes to column 1, and so on up to "Status" in
        // column 3.
        model->setHorizontalHeaderItem(model->columnCount(), item);
    }
    for (int row = 0; row < 6; ++row) {
        // Only row 2 shows "Failed", and only that status carries a value in the delegate's text
        // colour role; the other five rows show "Done" without one.
        auto *status = new QStandardItem(row == 2 ? QStringLiteral("Failed") : QStringLiteral("Done"));
        if (row == 2)
            status->setData(3, BaseItemDelegate::TextColorTypeRole);
        // Row 1 gets a long note set against the 220-pixel column given below, the rest a short
        // one; every note is also checked.
        auto *note = new QStandardItem(row == 1 ? QStringLiteral("Before the upgrade of every package on the "
                                                                  "system, with the home folders")
                                                : QStringLiteral("Weekly"));
        note->setData(Qt::Checked, Qt::CheckStateRole);
        // Each row's time text is built from its row index, so all six rows differ.
        model->appendRow({new QStandardItem(QStringLiteral("2024-05-%1 10:3%2").arg(row + 10).arg(row)),
                          new QStandardItem(QStringLiteral("alice")), note, status});
    }
    view->setModel(model);
    view->setItemDelegate(new BaseItemDelegate(view));
    view->m_leftMargin = 10;
    // Only the first three sections get fixed widths; the Status column keeps whatever width the
    // header gives it.
    view->header()->resizeSection(0, 170);
    view->header()->resizeSection(1, 90);
    view->header()->resizeSection(2, 220);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // With single selection this selects the whole fourth row, index 3, so a selected row sits
    // next to the failed row 2.
    view->selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setCheckState(Qt::PartiallyChecked);
    return framed(view, QSize(640, 320));
}

// Default size for shots whose widget was not resized by framed(); main() applies it.
const QSize PageSize(760, 600);

// The newer progress page with progress value 42 and a remaining time set; it is returned
// unframed, so main() sizes it to PageSize.
std::unique_ptr<QWidget> progress()
{
    auto *page = new ProgressWidgetV2(QStringLiteral("Backing up..."), QStringLiteral("Time remaining:"),
                                      QStringLiteral("To avoid data loss, please do not use your computer "
                                                     "during the process."));
    page->setIcon(Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/operate_success.png"), QSize(149, 149)));
    page->setProgress(42);
    page->setRemainTime(3725);
    return std::unique_ptr<QWidget>(page);
}

// The classic progress page with value 67 and a remaining time of -1, also returned unframed.
std::unique_ptr<QWidget> classicProgress()
{
    auto *page = new ProgressWidget(QStringLiteral("Restoring..."), QStringLiteral("Time remaining:"),
                                    QStringLiteral("To avoid data loss, please do not use your computer during "
                                                   "the process."));
    page->setValue(67);
    page->setRemainTime(-1);
    return std::unique_ptr<QWidget>(page);
}

// Result page in its success state with the view button enabled; failure() below shows the failed
// state with an extra intro line instead.
std::unique_ptr<QWidget> success()
{
    auto *page = new ResultWidgetV2(23, true, QStringLiteral("Backup successful!"), QString(),
                                    QStringLiteral("OK"), false);
    page->setViewButton(true, QStringLiteral("View backup"), QString());
    return std::unique_ptr<QWidget>(page);
}

std::unique_ptr<QWidget> failure()
{
    auto *page = new ResultWidgetV2(23, false, QStringLiteral("Sorry, backup failed!"),
                                    QStringLiteral("Insufficient disk space. Please clean up first."),
                                    QStringLiteral("OK"), false);
    page->setIntroLabel(true, QStringLiteral("Free at least 1 GB on the backup partition, then try again."),
                        QString());
    return std::unique_ptr<QWidget>(page);
}

// The classic result page in its failed state, built straight into a unique_ptr because nothing
// else is set on it.
std::unique_ptr<QWidget> classicResult()
{
    return std::make_unique<ResultWidget>(false, QStringLiteral("Sorry, restore failed!"),
                                          QStringLiteral("Operation failed,error code: 7"),
                                          QStringLiteral("Back"), false);
}

// A radio row with text; a null content leaves the row without a content widget.
RadioItem *radioRow(const QString &text, QWidget *content)
{
    auto *row = new RadioItem;
    row->setText(text);
    if (content)
        row->setContentWidget(content);
    return row;
}

std::unique_ptr<QWidget> optionRows()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    // One QButtonGroup, exclusive by default, holds every radio button of both groups below, so
    // checking any one row clears the others across the two groups.
    auto *buttons = new QButtonGroup(content);

    auto *shared = new SettingsGroup(content, 1);
    RadioItem *keep = radioRow(QStringLiteral("Keep personal data"),
                               new QCheckBox(QStringLiteral("Also keep the application settings")));
    RadioItem *wipe = radioRow(QStringLiteral("Format all partitions"), nullptr);
    RadioItem *missing = radioRow(QStringLiteral("Restore from the initial backup"), nullptr);
    missing->setTipText(QStringLiteral("The initial backup is missing, so the system cannot be reset this way."));
    // The third row gets a tip text and setItemVisible(false) before it joins the group.
    missing->setItemVisible(false);
    for (RadioItem *row : {keep, wipe, missing}) {
        buttons->addButton(row->radioButton());
        shared->appendItem(row);
    }
    // Checked after every row is in the group, so "Keep personal data" is the one checked row when
    // the shot is grabbed.
    keep->setChecked(true);
    layout->addWidget(new QLabel(QStringLiteral("Shared background")));
    layout->addWidget(shared);

    auto *own = new SettingsGroup(QStringLiteral("Own backgrounds"), content);
    for (const QString &text : {QStringLiteral("Back up to a local partition"),
                                QStringLiteral("Back up to a removable disk")}) {
        RadioItem *row = radioRow(text, nullptr);
        buttons->addButton(row->radioButton());
        own->appendItem(row);
    }
    auto *error = new SettingsItem;
    // The rule's selector matches only an item whose isErr property is "true"; setIsErr(true) is
    // called after the sheet is set.
    error->setStyleSheet(QStringLiteral("SettingsItem[isErr=\"true\"] {border: 1px solid #ff5736; border-radius: 8px;}"));
    auto *errorLayout = new QHBoxLayout(error);
    errorLayout->addWidget(new QLabel(QStringLiteral("A row marked in error by its style sheet")));
    error->setIsErr(true);
    own->appendItem(error);
    layout->addWidget(new QLabel(QStringLiteral("Own backgrounds")));
    layout->addWidget(own);
    layout->addStretch();
    return framed(content, QSize(560, 470));
}

} // namespace

int main(int argc, char **argv)
{
    // The application object is created before the argument check, so even the usage path runs
    // with it; a wrong argument count exits with 2, a failed write with 1, and success with 0.
    VApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: yra-widget-shots OUTPUT_DIR");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QList<QPair<QString, std::function<std::unique_ptr<QWidget>()>>> shots{
        {QStringLiteral("cards"), cards},
        {QStringLiteral("table"), table},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("progress-classic"), classicProgress},
        {QStringLiteral("result-success"), success},
        {QStringLiteral("result-failure"), failure},
        {QStringLiteral("result-classic"), classicResult},
        {QStringLiteral("option-rows"), optionRows},
    };
    // The theme is switched before any widget of that pass is built, so each widget is created
    // under the theme it is shot in; every widget is freed when its pointer leaves the inner loop.
    for (auto theme : {VGuiApplicationHelper::LightType, VGuiApplicationHelper::DarkType}) {
        VGuiApplicationHelper::instance()->setThemeType(theme);
        const QString suffix = theme == VGuiApplicationHelper::DarkType ? QStringLiteral("dark")
                                                                       : QStringLiteral("light");
        for (const auto &shot : shots) {
            std::unique_ptr<QWidget> widget = shot.second();
            // Widgets built through framed() are already resized; only the bare pages get
            // PageSize.
            if (!widget->testAttribute(Qt::WA_Resized))
                widget->resize(PageSize);
            widget->show();
            // Handling pending events after show() lets queued layout and paint work run before
            // grab() renders the widget.
            QCoreApplication::processEvents();
            // For example the table in the dark pass is written to widgets-table-dark.png in the
            // output folder.
            const QString file = out.filePath(QStringLiteral("widgets-%1-%2.png").arg(shot.first, suffix));
            // The first file that cannot be written ends the run, so no later shot is written.
            if (!widget->grab().save(file)) {
                qWarning("cannot write %s", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
