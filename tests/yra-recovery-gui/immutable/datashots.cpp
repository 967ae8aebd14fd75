// yra-data-shots: walks the data backup road in the running window against
// the simulators and saves a picture of the window at each of its pages, in
// the light and the dark theme, for looking at them. Run it on a private bus:
//
//   tests/harness/testenv.sh yra-data-shots OUTPUT_DIR
//
// Writes OUTPUT_DIR/data-<page>-light.png and -dark.png.

#include "datascene.h"
#include "vapplication.h"
#include "vguiapplicationhelper.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VApplication;

namespace {

bool save(SystemBackupScene &scene, const QString &dir, const QString &name, const QString &theme)
{
    QTest::qWait(200);
    return scene.window->grab().save(QDir(dir).filePath(QStringLiteral("data-%1-%2.png").arg(name, theme)));
}

bool walk(const QString &dir, VGuiApplicationHelper::ColorType type)
{
    const QString theme = type == VGuiApplicationHelper::DarkType ? QStringLiteral("dark") : QStringLiteral("light");
    VGuiApplicationHelper::instance()->setThemeType(type);
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    QDir(home).mkpath(QStringLiteral("Documents"));
    QDir(home).mkpath(QStringLiteral("Pictures"));
    SystemBackupScene scene;
    scene.shell.answer(QStringLiteral("ListPartition(b)"),
                       DataScene::removablePartitions(
                           {DataScene::partition(QStringLiteral("sdb1"), QStringLiteral("ext4"),
                                                 QStringLiteral("uuid-usb"), true)}));
    scene.shell.answer(QStringLiteral("CheckUserDataBackupSpace"), ShellScene::reply({0}));
    DialogHand hand;
    if (!scene.start() || !DataScene::grantDataActions(scene))
        return false;
    scene.click(scene.startPageCard(1));
    scene.click(scene.button(QStringLiteral("yraBackup_Next")));
    QTest::qWait(1500);
    save(scene, dir, QStringLiteral("empty"), theme);
    hand.choose(home, {QStringLiteral("Documents"), QStringLiteral("Pictures")});
    scene.click(scene.button(QStringLiteral("yra_ImmuDataBackupWidget_addIconButton")));
    QTest::keyClicks(scene.named(QStringLiteral("yra_ImmuDataBackupWidget_NoteContents")), QStringLiteral("Weekly"));
    save(scene, dir, QStringLiteral("page"), theme);
    scene.click(scene.button(QStringLiteral("yra_ImmuDataBackupWidget_StartBackup")));
    return save(scene, dir, QStringLiteral("measuring"), theme);
}

} // namespace

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    return walk(dir, VGuiApplicationHelper::LightType) && walk(dir, VGuiApplicationHelper::DarkType) ? 0 : 1;
}
