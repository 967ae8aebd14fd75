// The main window's navigation list, its help popup and its operation log.

#include "helpdialog.h"
#include "logdialog.h"
#include "navigationlistview.h"
#include "vektatestmain.h"
#include "vlabel.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

using Vekta::Widget::VLabel;

namespace {

// Counts the layout items that are spacers, which is how stretches added to a layout appear.
int stretchCount(QLayout *layout)
{
    int stretches = 0;
    for (int i = 0; i < layout->count(); ++i)
        stretches += layout->itemAt(i)->spacerItem() ? 1 : 0;
    return stretches;
}

// Each entry is a widget whose own layout holds the title label first. Items that are not widgets,
// such as stretches, are skipped. qobject_cast yields null if that first item is not a VLabel.
QList<VLabel *> entryTitles(HelpDialog &dialog)
{
    QList<VLabel *> titles;
    for (int i = 0; i < dialog.layout()->count(); ++i) {
        QWidget *entry = dialog.layout()->itemAt(i)->widget();
        if (entry)
            titles << qobject_cast<VLabel *>(entry->layout()->itemAt(0)->widget());
    }
    return titles;
}

// The parent sets this variable in the child process it starts, and placeLogDialog runs only when
// it is present.
const char ChildScreenVariable[] = "YRA_LOGDIALOG_SCREEN";

} // namespace

class TestShellWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void navigationListIsASingleSelectionList();

    void helpDialogShowsBulletedBoldTitles();
    void helpDialogReplacesItsEntries();
    void helpIconFollowsTheTheme();
    void makeContentListReplacesTheTarget();

    void logDialogHasFiveFixedColumns();
    void logDialogRows_data();
    void logDialogRows();
    void logDialogIsPlacedByThePrimaryScreen_data();
    void logDialogIsPlacedByThePrimaryScreen();
    void placeLogDialog(); // run in a child process with its own screen
};

void TestShellWidgets::navigationListIsASingleSelectionList()
{
    NavigationListView view;
    QCOMPARE(view.accessibleName(), QStringLiteral("NavigationListView"));
    QCOMPARE(view.width(), 200);
    QCOMPARE(view.viewMode(), QListView::ListMode);
    QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!view.hasAutoScroll());
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.palette().color(QPalette::BrightText), QColor(Qt::white));
}

// The title gets a middle-dot bullet and a space in front of it and is drawn in ExtraBold.
void TestShellWidgets::helpDialogShowsBulletedBoldTitles()
{
    HelpDialog dialog;
    dialog.setContent({{QStringLiteral("Data Backup"), QStringLiteral("Back up chosen files.")}});
    const QList<VLabel *> titles = entryTitles(dialog);
    QCOMPARE(titles.size(), 1);
    QCOMPARE(titles.first()->text(), QStringLiteral("\u00b7 Data Backup"));
    QCOMPARE(titles.first()->font().weight(), QFont::ExtraBold);
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(10, 10, 10, 10));
    QVERIFY(dialog.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
}

// An empty list still leaves the two stretches. Two setContent calls in a row must leave only the
// entries from the second, so entries are replaced and not appended.
void TestShellWidgets::helpDialogReplacesItsEntries()
{
    HelpDialog dialog;
    dialog.setContent({});
    QCOMPARE(dialog.layout()->count(), 2);
    QCOMPARE(stretchCount(dialog.layout()), 2);

    dialog.setContent({{QStringLiteral("One"), QStringLiteral("1")}, {QStringLiteral("Two"), QStringLiteral("2")}});
    dialog.setContent({{QStringLiteral("Three"), QStringLiteral("3")}});
    const QList<VLabel *> titles = entryTitles(dialog);
    QCOMPARE(titles.size(), 1);
    QCOMPARE(titles.first()->text(), QStringLiteral("\u00b7 Three"));
    QCOMPARE(stretchCount(dialog.layout()), 2);
}

void TestShellWidgets::helpIconFollowsTheTheme()
{
    // The light and dark icons must have the same size, and argument 0 gives a null pixmap.
    const QPixmap light = HelpDialog::helpIcon(1);
    const QPixmap dark = HelpDialog::helpIcon(2);
    QVERIFY(!light.isNull());
    QCOMPARE(dark.size(), light.size());
    QVERIFY(HelpDialog::helpIcon(0).isNull());

    // The dark icon is the light one's shape in white at alpha 70.
    const QImage lightImage = light.toImage();
    const QImage darkImage = dark.toImage();
    // The point is at half the width and a quarter of the height, where the light icon is checked
    // to be opaque.
    const QPoint centre(lightImage.width() / 2, lightImage.height() / 4);
    QVERIFY(qAlpha(lightImage.pixel(centre)) > 0);
    const QColor silhouette = darkImage.pixelColor(centre);
    // The alpha scales by 70/255 with integer division. For example, a light alpha of 255 gives 70
    // and 0 stays 0. The corner pixel is checked the same way.
    QCOMPARE(silhouette.alpha(), qAlpha(lightImage.pixel(centre)) * 70 / 255);
    QCOMPARE(qAlpha(darkImage.pixel(0, 0)), qAlpha(lightImage.pixel(0, 0)) * 70 / 255);
}

// makeContentList overwrites the target list: the old entry is gone and only the two new ones
// remain.
void TestShellWidgets::makeContentListReplacesTheTarget()
{
    HelpDialog dialog;
    QList<HelpEntry> target{{QStringLiteral("old"), QStringLiteral("entry")}};
    dialog.makeContentList({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}},
                           target);
    QCOMPARE(target.size(), 2);
    QCOMPARE(target.first().title, QStringLiteral("a"));
    QCOMPARE(target.last().text, QStringLiteral("2"));
}

// The first four columns have fixed widths of 55, 120, 150 and 150 pixels. The fifth column's size
// is not compared because it stretches.
void TestShellWidgets::logDialogHasFiveFixedColumns()
{
    LogDialog dialog;
    QCOMPARE(dialog.accessibleName(), QStringLiteral("LogDialog"));
    auto *table = dialog.findChild<QTreeView *>();
    QVERIFY(table);
    QCOMPARE(table->accessibleName(), QStringLiteral("LogDialog_tableView"));
    const QStringList headers{QStringLiteral("No."), QStringLiteral("Type"), QStringLiteral("User"),
                              QStringLiteral("Time"), QStringLiteral("Note")};
    const QStringList accessible{QStringLiteral("LogDialog_HeaderNo"), QStringLiteral("LogDialog_HeaderType"),
                                 QStringLiteral("LogDialog_HeaderUser"), QStringLiteral("LogDialog_HeaderTime"),
                                 QStringLiteral("LogDialog_HeaderNote")};
    const QList<int> widths{55, 120, 150, 150, 130};
    auto *model = qobject_cast<QStandardItemModel *>(table->model());
    for (int column = 0; column < 5; ++column) {
        QStandardItem *header = model->horizontalHeaderItem(column);
        QCOMPARE(header->text(), headers.at(column));
        QCOMPARE(header->data(Qt::AccessibleTextRole).toString(), accessible.at(column));
        QCOMPARE(header->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter));
        QCOMPARE(table->header()->sectionResizeMode(column), QHeaderView::Fixed);
        if (column < 4) // the last section stretches
            QCOMPARE(table->header()->sectionSize(column), widths.at(column));
    }
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->focusPolicy(), Qt::NoFocus);
}

// Several operate codes share one type text. Codes 5, 10, 23 and -1 get an empty text. Each data
// row is named after its code.
void TestShellWidgets::logDialogRows_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<QString>("typeText");
    const QList<QPair<QList<int>, QString>> table{
        {{0, 14, 15}, QStringLiteral("System backup")},
        {{1, 16, 17}, QStringLiteral("System restore")},
        {{2}, QStringLiteral("Data backup")},
        {{3}, QStringLiteral("Data restore")},
        {{4}, QStringLiteral("Delete backup")},
        {{13, 18}, QStringLiteral("Reset to factory settings")},
        {{5, 10, 23, -1}, QString()},
    };
    for (const auto &entry : table) {
        for (int type : entry.first)
            QTest::addRow("type %d", type) << type << entry.second;
    }
}

void TestShellWidgets::logDialogRows()
{
    QFETCH(int, operateType);
    QFETCH(QString, typeText);
    LogDialog dialog;
    OperateLogInfo first;
    // The time is in milliseconds. The trailing 123 ms do not appear in the seconds-only text
    // expected below.
    first.time = 1762992000123;
    first.operateType = operateType;
    first.username = QStringLiteral("alice");
    first.remark = QStringLiteral("before the update");
    // A default log entry has time 0, so it shows the start of the epoch.
    OperateLogInfo second;
    dialog.setOperateLogs({first, second});
    dialog.setOperateLogs({first, second}); // replaces, numbering from 1 again

    auto *model = qobject_cast<QStandardItemModel *>(dialog.findChild<QTreeView *>()->model());
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(model->item(0, 1)->text(), typeText);
    QCOMPARE(model->item(0, 2)->text(), QStringLiteral("alice"));
    QCOMPARE(model->item(0, 3)->text(), QStringLiteral("2025-11-13 00:00:00"));
    QCOMPARE(model->item(0, 4)->text(), QStringLiteral("before the update"));
    QCOMPARE(model->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(model->item(1, 3)->text(), QStringLiteral("1970-01-01 00:00:00"));

    // An empty list clears every row.
    dialog.setOperateLogs({});
    QCOMPARE(model->rowCount(), 0);
}

// An 860 x 640 screen gives a fixed 780 x 560 dialog at 40,40, leaving 80 pixels in each
// direction, 40 per side. One pixel less in width or in height gives a maximized dialog instead.
void TestShellWidgets::logDialogIsPlacedByThePrimaryScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("placement");
    QTest::newRow("large enough") << QSize(860, 640) << "fixed 780x560 at 40,40";
    QTest::newRow("too narrow") << QSize(859, 1080) << "maximized";
    QTest::newRow("too low") << QSize(1920, 639) << "maximized";
}

// The primary screen comes from the platform plugin chosen at startup, so each screen size needs
// its own process. The child is this same binary, run on the offscreen platform with a one-screen
// config file, and it is told to run only placeLogDialog.
void TestShellWidgets::logDialogIsPlacedByThePrimaryScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, placement);
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"screens\":[{\"name\":\"probe\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                              "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildScreenVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + config,
                 QStringLiteral("placeLogDialog")});
    // The child gets 30 seconds. On a mismatch, its stdout and stderr are both printed.
    QVERIFY(child.waitForFinished(30000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(output.contains(QStringLiteral("placement: %1x%2 ").arg(screen.width()).arg(screen.height()) + placement),
             qPrintable(output + QString::fromUtf8(child.readAllStandardError())));
}

// Reports the screen size and how the dialog was placed. The placement is "maximized", or "fixed"
// with size and position when minimum and maximum size are equal, or an empty string otherwise.
void TestShellWidgets::placeLogDialog()
{
    if (!qEnvironmentVariableIsSet(ChildScreenVariable))
        QSKIP("runs in the child process of logDialogIsPlacedByThePrimaryScreen");
    LogDialog dialog;
    dialog.showDialog();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QString placement;
    if (dialog.isMaximized())
        placement = QStringLiteral("maximized");
    else if (dialog.minimumSize() == dialog.maximumSize())
        placement = QStringLiteral("fixed %1x%2 at %3,%4")
                        .arg(dialog.width())
                        .arg(dialog.height())
                        .arg(dialog.x())
                        .arg(dialog.y());
    // Stdout here goes to a pipe and is buffered, so it is flushed so that the parent reads the
    // line.
    printf("placement: %dx%d %s\n", screen.width(), screen.height(), qPrintable(placement));
    fflush(stdout);
}

VEKTA_TEST_MAIN(TestShellWidgets)
#include "tst_shellwidgets.moc"
