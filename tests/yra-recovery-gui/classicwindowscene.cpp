/*
 * Builds the classic main window against a shell scene and a polkit simulator, with daemon answers
 * for a partition list, one data backup and one clone image. The expected order is: construct,
 * then startSimulators once, then openWindow for each case. openWindow closes any earlier window,
 * rewrites the os-version and settings files in the fixture tree, resets the daemon's script and
 * waits one event-loop turn for module set-up. The lookup helpers search by accessible name, and
 * emitReport uses the signalsReceived counter, connected in startSimulators, to wait until a
 * daemon signal has arrived.
 */
#include "classicwindowscene.h"

#include "constants.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "testaccount.h"
#include "vbuttonbox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Vekta::Widget::VButtonBox;

namespace {

// 2^30 bytes. Sizes in the partition records are decimal strings of byte counts.
constexpr quint64 GiB = 1073741824;

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Every partition is 200 GiB, and used is derived from free: free 150 GiB gives used 50 GiB,
// 53687091200 bytes. free is expected to be at most 200 GiB, because the quint64 subtraction would
// wrap otherwise.
QJsonObject partition(const QString &name, const QString &uuid, const QString &mountPoint, quint64 free)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("fsType"), QStringLiteral("ext4")},
            {QStringLiteral("label"), name.toUpper()},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("deviceType"), QStringLiteral("part")},
            {QStringLiteral("mountPoint"), mountPoint},
            {QStringLiteral("fsSize"), QString::number(200 * GiB)},
            {QStringLiteral("size"), QString::number(200 * GiB)},
            {QStringLiteral("used"), QString::number(200 * GiB - free)},
            {QStringLiteral("free"), QString::number(free)},
            {QStringLiteral("fsTypeSupported"), true},
            {QStringLiteral("fsTypeSupportedDataBackup"), true},
            {QStringLiteral("externalDevice"), false}};
}

// The machine's disks as the daemon lists them: the root and the backup
// partition on the first disk, another partition on a second one.
QString partitionList()
{
    // The root (100 GiB free) and the backup partition mounted at /data (150 GiB free) share
    // /dev/sda.
    const QJsonObject first{{QStringLiteral("disk"), QStringLiteral("/dev/sda")},
                            {QStringLiteral("size"), QString::number(400 * GiB)},
                            {QStringLiteral("partitions"),
                             QJsonArray{partition(QStringLiteral("sda2"), ShellScene::RootUuid, QStringLiteral("/"),
                                                  100 * GiB),
                                        partition(QStringLiteral("sda3"), ShellScene::BackupDeviceUuid,
                                                  QStringLiteral("/data"), 150 * GiB)}}};
    // This partition's uuid is the deviceUUID of the clone image record, so the image points at a
    // partition the list shows.
    const QJsonObject second{{QStringLiteral("disk"), QStringLiteral("/dev/sdb")},
                             {QStringLiteral("size"), QString::number(200 * GiB)},
                             {QStringLiteral("partitions"),
                              QJsonArray{partition(QStringLiteral("sdb1"), ClassicWindowScene::OtherPartitionUuid,
                                                   QStringLiteral("/media/usb"), 180 * GiB)}}};
    return compact({{QStringLiteral("disks"), QJsonArray{first, second}}});
}

// A single data backup of the test account, stored under /data, the backup partition's mount
// point.
QString dataBackups()
{
    const QJsonObject record{{QStringLiteral("operateID"), QStringLiteral("{data-1}")},
                             {QStringLiteral("username"), TestAccount::userName()},
                             {QStringLiteral("startTime"), QStringLiteral("1762992000")},
                             {QStringLiteral("remark"), QStringLiteral("Photos")},
                             {QStringLiteral("operateType"), 2},
                             {QStringLiteral("recoveryType"), 0},
                             {QStringLiteral("backupPath"), QStringLiteral("/data/backup/photos")},
                             {QStringLiteral("status"), 1}};
    return compact({{QStringLiteral("backup"), QJsonArray{record}}});
}

QString cloneImages()
{
    const QJsonObject record{{QStringLiteral("time"), QStringLiteral("1761609600000")},
                             {QStringLiteral("operateType"), 10},
                             {QStringLiteral("operateID"), QStringLiteral("{clone-1}")},
                             {QStringLiteral("userName"), TestAccount::userName()},
                             {QStringLiteral("status"), 1},
                             {QStringLiteral("deviceUUID"), ClassicWindowScene::OtherPartitionUuid},
                             {QStringLiteral("path"), QStringLiteral("/media/usb/corvel.yimg")},
                             {QStringLiteral("isRemoveable"), true}};
    return compact({{QStringLiteral("logs"), QJsonArray{record}}});
}

} // namespace

// Default daemon answers for every window. openWindow may replace some of them per case through
// updateScript.
ClassicWindowScene::ClassicWindowScene()
    : polkit(QStringLiteral(YRA_POLKIT_SIM), QStringLiteral("org.freedesktop.PolicyKit1"))
{
    shell.devices.tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:false\n");
    shell.answer(QStringLiteral("GetContext"), ShellScene::reply({0, QString(), QString(), -1, 0}));
    shell.answer(QStringLiteral("ListPartition"), ShellScene::reply({partitionList()}));
    shell.answer(QStringLiteral("CheckFullSystemBackupDiskSpace"), ShellScene::reply({0}));
    shell.answer(QStringLiteral("CheckIncSystemBackupSpace(s)"), ShellScene::reply({0}));
    shell.answer(QStringLiteral("SetBackupDeviceUUID"), ShellScene::reply({0}));
    shell.answer(QStringLiteral("RemoveBackupInfo"), ShellScene::reply({0}));
    shell.answer(QStringLiteral("ListUserDataBackup"), ShellScene::reply({dataBackups()}));
    shell.answer(QStringLiteral("QueryYImgBackup"), ShellScene::reply({cloneImages()}));
}

ClassicWindowScene::~ClassicWindowScene()
{
    closeWindow();
}

// adminGranted decides only the admin action; the common-user action is always granted. Returns
// false if polkit or the daemon fails to start. The five signals are connected to the counter from
// any sender on the daemon's path and interface.
bool ClassicWindowScene::startSimulators(bool adminGranted)
{
    using namespace PolkitSimScript;
    polkit.setScript({{QStringLiteral("methods"),
                       checks({forAction(ADMIN_AUTH_ACTION_ID, adminGranted ? granted() : refused()),
                               forAction(COMMON_USER_AUTH_ACTION_ID, granted())})}});
    if (!polkit.start() || !shell.startDaemon())
        return false;
    for (const char *signal : {"Error", "ReportCheckSpace", "ReportProgress", "ReportSpace", "Success"}) {
        QDBusConnection::systemBus().connect(QString(), QStringLiteral("/com/corvel/yrarecovery"),
                                             QStringLiteral("com.corvel.daemon.yrarecovery"),
                                             QString::fromLatin1(signal), &signalsReceived, SLOT(count(QString)));
    }
    return true;
}

// EditionType 3 is written when communityEdition is set and 1 otherwise; ghost_policy is 5 when
// cloneOnly is set and 0 otherwise. Each layoutSettings entry becomes one line under a "[layout]"
// group. The daemon is reset before the case's methods are applied, so those methods act on the
// reset script.
bool ClassicWindowScene::openWindow(const QJsonObject &methods)
{
    closeWindow();
    shell.devices.tree.write(QStringLiteral("/etc/os-version"),
                             QStringLiteral("[Version]\nEditionType=%1\nMajorVersion=23\nMinorVersion=1050\n")
                                 .arg(communityEdition ? 3 : 1)
                                 .toUtf8());
    QString settings = QStringLiteral("[ghost]\nghost_policy=%1\n").arg(cloneOnly ? 5 : 0);
    if (!layoutSettings.isEmpty())
        settings += QStringLiteral("[layout]\n") + layoutSettings.join(QLatin1Char('\n')) + QLatin1Char('\n');
    shell.devices.tree.write(QLatin1Char('/') + CONFIG_FILE_PATH, settings.toUtf8());
    if (!shell.daemon.control().reset())
        return false;
    if (!methods.isEmpty() && !shell.daemon.control().updateScript(methods))
        return false;

    window = std::make_unique<MainWindow>();
    window->setFixedSize(984, 650);
    window->show();
    // Module set-up waits for the first turn of the event loop, like this.
    bool setUp = false;
    // The single-shot timer runs only once the event loop turns after show. The loop below waits
    // at most 20 s, and a timeout returns false.
    QTimer::singleShot(0, window.get(), [&setUp] { setUp = true; });
    QElapsedTimer clock;
    clock.start();
    while (!setUp && clock.elapsed() < 20000)
        QTest::qWait(10);
    return setUp;
}

// Called by openWindow and by the destructor, so at most one window exists at a time. Without a
// window it does nothing.
void ClassicWindowScene::closeWindow()
{
    if (!window)
        return;
    window->close();
    window.reset();
    // The dialogs the window released go now, not in the next test's turn.
    QTest::qWait(0);
}

void ClassicWindowScene::setDialogAnswers(const QJsonObject &answers)
{
    qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

// Expects an open window. Returns the first visible child of the centre widget, in findChildren
// order.
QWidget *ClassicWindowScene::pageOnShow() const
{
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->parentWidget()
            && widget->parentWidget()->accessibleName() == QLatin1String("yra-recovery-gui-CenterWidget")
            && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString ClassicWindowScene::pageName() const
{
    QWidget *page = pageOnShow();
    return page ? page->accessibleName() : QString();
}

// The window is put first, so a name it holds wins over the same name in another top-level widget,
// such as a dialog. Expects an open window.
QWidget *ClassicWindowScene::named(const QString &accessibleName) const
{
    QWidgetList roots = QApplication::topLevelWidgets();
    roots.prepend(window.get());
    for (QWidget *root : std::as_const(roots)) {
        if (root->accessibleName() == accessibleName)
            return root;
        const auto widgets = root->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (widget->accessibleName() == accessibleName)
                return widget;
        }
    }
    return nullptr;
}

QPushButton *ClassicWindowScene::button(const QString &accessibleName) const
{
    return qobject_cast<QPushButton *>(named(accessibleName));
}

// Does nothing on null, so a lookup result can be passed straight in.
void ClassicWindowScene::click(QWidget *widget) const
{
    if (widget)
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QWidget *ClassicWindowScene::backupFileManager() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget->accessibleName() == QLatin1String("BackupFileManagerDialog") && !widget->isHidden())
            return widget;
    }
    return nullptr;
}

// Selects the kind in the manager's combo box, collects the push buttons in the row's index
// widgets and clicks the first one. Returns true only when the daemon's IsRunning count grows
// within 10 s. It returns false when the manager, combo box, table or button is missing.
bool ClassicWindowScene::deleteBackupRow(int kind, int row)
{
    QWidget *manager = backupFileManager();
    if (!manager)
        return false;
    auto *kinds = manager->findChild<QComboBox *>();
    auto *table = manager->findChild<QAbstractItemView *>();
    if (!kinds || !table)
        return false;
    kinds->setCurrentIndex(kind);
    QList<QPushButton *> deleteButtons;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (QWidget *cell = table->indexWidget(table->model()->index(row, column)))
            deleteButtons << cell->findChildren<QPushButton *>();
    }
    if (deleteButtons.isEmpty())
        return false;
    // The window asks whether a task runs before anything else, once the
    // authorisation came back from its worker thread.
    const int asked = int(calls(QStringLiteral("IsRunning")).size());
    click(deleteButtons.first());
    QElapsedTimer clock;
    clock.start();
    while (calls(QStringLiteral("IsRunning")).size() == asked && clock.elapsed() < 10000)
        QTest::qWait(20);
    QTest::qWait(0);
    return calls(QStringLiteral("IsRunning")).size() > asked;
}

// Without a button box, this and the two helpers below give null, an empty list and an empty name.
QAbstractButton *ClassicWindowScene::switchButton(const QString &accessibleName) const
{
    const auto *box = window->findChild<VButtonBox *>();
    const QList<QAbstractButton *> buttons = box ? box->buttonList() : QList<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->accessibleName() == accessibleName)
            return button;
    }
    return nullptr;
}

QStringList ClassicWindowScene::switchButtonNames() const
{
    QStringList names;
    const auto *box = window->findChild<VButtonBox *>();
    const QList<QAbstractButton *> buttons = box ? box->buttonList() : QList<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        names << button->accessibleName();
    return names;
}

QString ClassicWindowScene::checkedSwitchButton() const
{
    const auto *box = window->findChild<VButtonBox *>();
    const QList<QAbstractButton *> buttons = box ? box->buttonList() : QList<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->isChecked())
            return button->accessibleName();
    }
    return QString();
}

bool ClassicWindowScene::backButtonVisible() const
{
    QWidget *back = named(QStringLiteral("backwardButton"));
    return back && back->isVisible();
}

QJsonArray ClassicWindowScene::calls(const QString &member)
{
    return shell.daemon.control().calls(member);
}

// The counter's value is read before the emission, and the call waits up to 10 s for it to grow.
// It returns false if the emission fails or the signal never arrives.
bool ClassicWindowScene::emitReport(const QString &signal, const QJsonObject &report)
{
    const int before = signalsReceived.received;
    if (!shell.daemon.control().emitSignal(signal, {compact(report)}))
        return false;
    // The window's receivers were connected first and get the signal first.
    QElapsedTimer clock;
    clock.start();
    while (signalsReceived.received == before && clock.elapsed() < 10000)
        QTest::qWait(5);
    // One more event-loop turn runs before returning, so work the window queued while handling the
    // signal is processed before the caller checks.
    QTest::qWait(0);
    return signalsReceived.received > before;
}
