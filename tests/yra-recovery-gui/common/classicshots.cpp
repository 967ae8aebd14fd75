// yra-classic-shots: renders the classic window's dialogs and views in the
// theme that YRA_THEME_TYPE names (1 light, 2 dark), for looking at them.
//
//   YRA_THEME_TYPE=2 yra-classic-shots OUTPUT_DIR
//
// Writes OUTPUT_DIR/classic-<name>-light.png or -dark.png.

#include "backupfilemanagerdialog.h"
#include "basetabletreeview.h"
#include "selectfileitemdelegate.h"
#include "selectfiletreeview.h"
#include "selectpartitiondialog.h"
#include "treeviewmodel.h"

#include "operatetype.h"
#include "vapplication.h"
#include "vguiapplicationhelper.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <memory>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VApplication;

namespace {

// Sizes are whole multiples of 2^30 bytes held in quint64, so products such as 300 * GiB =
// 322122547200 and 500 * GiB = 536870912000 do not wrap as they would in 32 bits.
const quint64 GiB = 1073741824;

// All sizes go into the entry as decimal strings, and "used" is derived as size minus free. For
// example, 50 * GiB with GiB / 2 free gives 53687091200 - 536870912 = 53150220288. The subtraction
// is unsigned, so free must not exceed size.
QJsonObject partition(const QString &name, const QString &uuid, quint64 size, quint64 free)
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("uuid"), uuid},
                       {QStringLiteral("fsType"), QStringLiteral("ext4")},
                       {QStringLiteral("deviceType"), QStringLiteral("part")},
                       {QStringLiteral("size"), QString::number(size)},
                       {QStringLiteral("used"), QString::number(size - free)},
                       {QStringLiteral("free"), QString::number(free)}};
}

// The chooser gets one disk with three partitions and one volume group with a single logical
// volume. "u-3" is passed both to setData and as the current UUID, so the same partition is named
// in both places before the dialog is shown.
std::unique_ptr<QWidget> partitionChooser()
{
    auto dialog = std::make_unique<SelectPartitionDialog>();
    const QJsonArray sda{partition(QStringLiteral("/dev/sda1"), QStringLiteral("u-1"), 300 * GiB, 120 * GiB),
                         partition(QStringLiteral("/dev/sda2"), QStringLiteral("u-2"), 50 * GiB, GiB / 2),
                         partition(QStringLiteral("/dev/sda3"), QStringLiteral("u-3"), 150 * GiB, 90 * GiB)};
    // The logical volume reuses partition() for its fields, and insert() then replaces the "part"
    // device type with "lvm", because a key that is already present is overwritten.
    QJsonObject lvm = partition(QStringLiteral("/dev/vg0/data"), QStringLiteral("u-lv"), 200 * GiB, 180 * GiB);
    lvm.insert(QStringLiteral("deviceType"), QStringLiteral("lvm"));
    const QJsonArray disks{
        QJsonObject{{QStringLiteral("disk"), QStringLiteral("/dev/sda")},
                    {QStringLiteral("size"), QString::number(500 * GiB)}, {QStringLiteral("partitions"), sda}},
        QJsonObject{{QStringLiteral("vg"), QStringLiteral("vg0")}, {QStringLiteral("size"), QString::number(200 * GiB)},
                    {QStringLiteral("partitions"), QJsonArray{lvm}}}};
    // The whole tree reaches setData as JSON text rather than as a QJsonObject: toJson() gives
    // indented UTF-8, which is turned back into a QString here.
    QString json = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("disks"), disks}}).toJson());
    dialog->setData(json, QStringLiteral("u-3"));
    dialog->setCurrentUUID(QStringLiteral("u-3"));
    dialog->showDialog();
    // The click passes an invalid QModelIndex, so it points at no row. The status text below is
    // set after it, so the message is what the picture carries.
    dialog->onSelectPartitionTreeViewClicked(QModelIndex());
    dialog->setStatusText(QStringLiteral("/dev/sda2: Insufficient space in the selected partition"));
    return dialog;
}

// Every record here is a data backup with the same version and user, and only the id, the start
// time and the remark differ between the three rows.
BackupInfo record(const QString &id, quint64 startTime, const QString &note)
{
    BackupInfo info;
    info.operateID = id;
    info.startTime = startTime;
    info.operateType = DataBackupType;
    info.SystemVersion = QStringLiteral("Yra Desktop 20.1070");
    info.username = QStringLiteral("ada");
    info.remark = note;
    return info;
}

std::unique_ptr<QWidget> backupFiles()
{
    auto dialog = std::make_unique<BackupFileManagerDialog>();
    // The three start times grow by 10000000 each, so the rows have distinct times to order by.
    // The last remark is longer than its column on purpose.
    dialog->setDataBackupInfoList({record(QStringLiteral("{a}"), 1700000000, QStringLiteral("before the upgrade")),
                                   record(QStringLiteral("{b}"), 1710000000, QStringLiteral("documents")),
                                   record(QStringLiteral("{c}"), 1720000000,
                                          QStringLiteral("a long note that does not fit into its column"))});
    dialog->showDialog();
    // findChild returns the first QComboBox under the dialog. Index 1 is the entry the manager's
    // tests use to show the data-backup list, so this picture shows the three records set above.
    dialog->findChild<QComboBox *>()->setCurrentIndex(1);
    return dialog;
}

std::unique_ptr<QWidget> backupList()
{
    auto view = std::make_unique<BaseTableTreeView>();
    // The model is parented to the view, so it is deleted with it. clear() empties it before the
    // rows go in.
    auto *model = new TreeViewModel(view.get());
    model->clear();
    // The empty third entry gets an empty time as well, so one blank row sits between filled ones.
    const QStringList files{QStringLiteral("/home/ada/backup/2024-05-01.dim"),
                            QStringLiteral("/home/ada/backup/2024-06-01.dim"), QString(),
                            QStringLiteral("/media/ada/usb/a-very-long-backup-file-name-of-last-summer.dim")};
    for (int i = 0; i < files.size(); ++i) {
        // The month in the time is "0" followed by i + 5, so row 0 gets 05 and row 3 gets 08. The
        // leading 0 is literal text, so the pattern holds only while i + 5 stays below 10, which
        // means at most five rows.
        model->appendRow({new QStandardItem(files.at(i)),
                          new QStandardItem(files.at(i).isEmpty() ? QString()
                                                                  : QStringLiteral("2024-0%1-01 10:00:00").arg(i + 5))});
    }
    // The model's ready signal is emitted by hand once every row is in, and before the view takes
    // the model.
    Q_EMIT model->itemsIsReady();
    view->setModel(model);
    // A 420-pixel first column in a 720-pixel view leaves the rest for the time column, so the
    // long path under /media does not fit and gets cut.
    view->header()->resizeSection(0, 420);
    view->resize(720, 300);
    return view;
}

// Each name cell is checkable and carries its tree depth under the delegate's LevelRole. In
// fileTree, 0 marks a top folder and 1 marks a child.
QStandardItem *fileItem(const QString &name, const QString &icon, Qt::CheckState state, int level)
{
    auto *item = new QStandardItem(QIcon::fromTheme(icon), name);
    item->setCheckable(true);
    item->setCheckState(state);
    item->setData(level, SelectFileItemDelegate::LevelRole);
    return item;
}

// The tree mixes the three check states: a partially checked folder over a checked child, an
// unchecked child and a checked child, beside an unchecked second top folder. expandAll() opens
// the folders so the children appear in the picture.
std::unique_ptr<QWidget> fileTree()
{
    auto view = std::make_unique<SelectFileTreeView>();
    auto *model = new QStandardItemModel(view.get());
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    auto *home = fileItem(QStringLiteral("ada"), QStringLiteral("folder"), Qt::PartiallyChecked, 0);
    // Each row is a name cell plus a size cell, appended to the first cell of its parent, which is
    // what nests the children under the folder.
    home->appendRow({fileItem(QStringLiteral("Documents"), QStringLiteral("folder"), Qt::Checked, 1),
                     new QStandardItem(QStringLiteral("2.1 GB"))});
    home->appendRow({fileItem(QStringLiteral("Pictures"), QStringLiteral("folder"), Qt::Unchecked, 1),
                     new QStandardItem(QStringLiteral("14.8 GB"))});
    home->appendRow({fileItem(QStringLiteral("a-report-with-a-very-long-name-for-its-column.odt"),
                              QStringLiteral("text-x-generic"), Qt::Checked, 1),
                     new QStandardItem(QStringLiteral("88 KB"))});
    model->appendRow({home, new QStandardItem(QStringLiteral("17.0 GB"))});
    model->appendRow({fileItem(QStringLiteral("erin"), QStringLiteral("folder"), Qt::Unchecked, 0),
                      new QStandardItem(QStringLiteral("3.2 GB"))});
    view->setModel(model);
    view->expandAll();
    view->header()->resizeSection(0, 420);
    view->resize(720, 300);
    return view;
}

} // namespace

// Exactly one argument, the output directory, is required, otherwise the program exits with 2. It
// exits with 1 at the first picture it cannot write, and with 0 once all four are saved.
int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: yra-classic-shots OUTPUT_DIR");
        return 2;
    }
    // The directory is not created here, so a missing OUTPUT_DIR makes the first save fail and
    // ends the run with 1.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Only DarkType names the "dark" suffix, and any other theme type is saved as "light".
    const QString suffix = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType
        ? QStringLiteral("dark")
        : QStringLiteral("light");
    // Each entry pairs a file name with a factory, so a widget is built only when the loop reaches
    // it and only one lives at a time.
    const QList<QPair<QString, std::function<std::unique_ptr<QWidget>()>>> shots{
        {QStringLiteral("partition-chooser"), partitionChooser},
        {QStringLiteral("backup-files"), backupFiles},
        {QStringLiteral("backup-list"), backupList},
        {QStringLiteral("file-tree"), fileTree},
    };
    for (const auto &shot : shots) {
        // The unique_ptr deletes the widget at the end of each pass, before the next factory runs.
        std::unique_ptr<QWidget> widget = shot.second();
        widget->show();
        // Five passes of processEvents let the show, layout and paint events that show() queued
        // run before the grab.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QString file = out.filePath(QStringLiteral("classic-%1-%2.png").arg(shot.first, suffix));
        // grab() renders the widget into a pixmap, and save() picks PNG from the ".png" ending of
        // the file name.
        if (!widget->grab().save(file)) {
            qWarning("cannot write %s", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
