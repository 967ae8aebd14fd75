// yra-reset-shots: walks the reset to factory settings in the running window
// against the simulators and saves a picture of the window at each page and
// of each dialog, in the theme that YRA_THEME_TYPE names ("1" light, "2"
// dark), for looking at them. Run it on a private bus:
//
//   YRA_THEME_TYPE=2 tests/harness/testenv.sh yra-reset-shots OUTPUT_DIR
//
// Writes OUTPUT_DIR/reset-<page>-<theme>.png.

#include "navigationlistview.h"
#include "rebootquestion.h"
#include "systembackupscene.h"
#include "vapplication.h"
#include "vdialog.h"
#include "vguiapplicationhelper.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VApplication;
using Vekta::Widget::VDialog;

namespace {

// Output directory and theme word, set once in main and read by save, including from the dialog
// timer's lambda.
QString g_dir;
QString g_theme;

// Grabs any widget, the window or a dialog, into DIR/reset-NAME-THEME.png; returns whether the
// file was written.
bool save(QWidget *widget, const QString &name)
{
    return widget->grab().save(QDir(g_dir).filePath(QStringLiteral("reset-%1-%2.png").arg(name, g_theme)));
}

// Pictures every dialog it meets and answers it with @p answers by name.
void answerDialogs(QTimer &timer, const QHash<QString, int> &answers)
{
    // Polls every 20 ms for the active modal widget; answers is captured by value, so the caller's
    // map need not outlive this call.
    QObject::connect(&timer, &QTimer::timeout, [answers] {
        auto *dialog = qobject_cast<VDialog *>(QApplication::activeModalWidget());
        // Anything that is not a visible VDialog, or a dialog already handled, is left alone until
        // a later tick.
        if (!dialog || !dialog->isVisible() || dialog->property("pictured").toBool())
            return;
        // Marked before the wait below: the wait runs the event loop, the timer fires again inside
        // it, and the mark keeps the same dialog from being pictured and clicked twice.
        dialog->setProperty("pictured", true);
        QTest::qWait(100);
        save(dialog, dialog->accessibleName());
        // The button index comes from the map by the dialog's accessible name, 0 for any dialog
        // not listed.
        dialog->getButton(answers.value(dialog->accessibleName(), 0))->click();
    });
    timer.start(20);
}

// The reset page with an empty backup list: the start press ends on the tip line, not on a
// restore.
bool walk()
{
    SystemBackupScene scene;
    scene.shell.answer(QStringLiteral("ListSystemBackup"),
                       ShellScene::reply({QStringLiteral("{\"backup\":[]}")}));
    scene.shell.answer(QStringLiteral("SystemRestore"), ShellScene::reply({0}));
    // Reboot is answered too, so the reboot question can be answered without the daemon call
    // failing.
    scene.shell.answer(QStringLiteral("Reboot"), ShellScene::reply({}));
    if (!scene.start())
        return false;
    auto *view = scene.window->findChild<NavigationListView *>();
    // Opens the third navigation entry; the view and its row widget are taken to exist.
    scene.click(view->indexWidget(view->model()->index(2, 0)));
    QTest::qWait(200);
    save(scene.window.get(), QStringLiteral("page"));

    QTimer dialogs;
    // The timer lives in this function, so dialogs are answered only while this walk runs.
    answerDialogs(dialogs, {{QStringLiteral("ImmuFactoryRestoreWidget_WarningDialog"), 1},
                            {RebootQuestion::dialogName(), 0}});
    // No initial backup: the tip line says so.
    scene.click(scene.button(QStringLiteral("ResetToFactorySettings_StartRestore")));
    // 1.5 s for the dialogs to be answered and the tip line to show before the picture.
    QTest::qWait(1500);
    save(scene.window.get(), QStringLiteral("page-tip"));
    return true;
}

// The full reset: one listed backup, a restore that reports progress and then success, and a
// picture of each page.
bool walkToTheEnd()
{
    SystemBackupScene scene;
    scene.shell.answer(QStringLiteral("ListSystemBackup"),
                       ShellScene::reply({QStringLiteral(
                           "{\"backup\":[{\"operateID\":\"{initial}\",\"username\":\"root\",\"startTime\":"
                           "\"1751356800\",\"operateType\":23,\"recoveryType\":5,\"SubmissionType\":2}]}")}));
    const auto report = [](int delay, const QString &signal, const QString &json) {
        return QJsonObject{{QStringLiteral("signal"), signal}, {QStringLiteral("delayMs"), delay},
                           {QStringLiteral("args"), QJsonArray{json}}};
    };
    // SystemRestore replies 0, then emits ReportProgress after 300 ms and Success after 1500 ms,
    // both with payloads that hold the ${operateID} placeholder.
    scene.shell.answer(
        QStringLiteral("SystemRestore"),
        {{QStringLiteral("reply"), QJsonArray{0}},
         {QStringLiteral("then"),
          QJsonArray{report(300, QStringLiteral("ReportProgress"),
                            QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24,\"progress\":42,"
                                           "\"remainSecond\":95}")),
                     report(1500, QStringLiteral("Success"),
                            QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24}"))}}});
    scene.shell.answer(QStringLiteral("Reboot"), ShellScene::reply({}));
    if (!scene.start())
        return false;
    auto *view = scene.window->findChild<NavigationListView *>();
    scene.click(view->indexWidget(view->model()->index(2, 0)));
    QTest::qWait(200);

    QTimer dialogs;
    answerDialogs(dialogs, {{QStringLiteral("ImmuFactoryRestoreWidget_WarningDialog"), 1},
                            {RebootQuestion::dialogName(), 0}});
    scene.click(scene.button(QStringLiteral("ResetToFactorySettings_StartRestore")));
    // 1000 ms after the press falls between the two reports, so the progress page is pictured;
    // 2000 ms more passes the Success report at 1500 ms, so the result page is pictured.
    QTest::qWait(1000);
    save(scene.window.get(), QStringLiteral("progress"));
    QTest::qWait(2000);
    return save(scene.window.get(), QStringLiteral("result"));
}

} // namespace

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(g_dir);
    // The theme word comes from the helper once, after the application exists, and names every
    // picture of the run.
    g_theme = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType
                  ? QStringLiteral("dark")
                  : QStringLiteral("light");
    // walkToTheEnd runs only when walk succeeded.
    return walk() && walkToTheEnd() ? 0 : 1;
}
