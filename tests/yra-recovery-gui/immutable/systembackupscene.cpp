/*
 * Drives the real main window against a daemon simulator and a polkit simulator so that tests can
 * walk the backup module as a user does. The constructor gives the daemon its default answers.
 * start scripts polkit, starts or renews both simulators, subscribes once to the daemon's report
 * signals on the system bus and opens a fresh window, then waits for the first turn of the event
 * loop. The lookup helpers find widgets anywhere in the window by accessible name, and click
 * presses the centre of a widget. startBackup reads the daemon's call log right after a click, and
 * emitReport emits a report and waits until the signal counter has seen it.
 */
#include "systembackupscene.h"

#include "polkitactions.h"
#include "polkitsimscript.h"
#include "vtitlebar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDebug>

// The polkit simulator runs the program named by YRA_POLKIT_SIM under the polkit bus name.
SystemBackupScene::SystemBackupScene()
    : polkit(QStringLiteral(YRA_POLKIT_SIM), QStringLiteral("org.freedesktop.PolicyKit1"))
{
    // The page names the snapshot storage of an immutable system.
    shell.devices.tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:true\n");
    // Default partition of 100 GiB with 60 GiB free; a test replaces it with its own answer before
    // start.
    shell.answer(QStringLiteral("GetPartition"), partition(100 * GiB, 60 * GiB));
    shell.answer(QStringLiteral("GetContext"), ShellScene::reply({0, QString(), QString(), -1, 0}));
    // This answer's key carries a D-Bus argument signature after the method name, unlike the
    // others.
    shell.answer(QStringLiteral("CheckIncSystemBackupSpace((ssissss))"), ShellScene::reply({0}));
    shell.answer(QStringLiteral("SystemBackup"), ShellScene::reply({0}));
}

SystemBackupScene::~SystemBackupScene()
{
    // The window goes before the simulators and the signal counter it was talking to.
    window.reset();
}

bool SystemBackupScene::start(bool adminGranted)
{
    using namespace PolkitSimScript;
    // Any earlier window is closed first, so at most one window of this scene exists.
    window.reset();
    // The administrator action is granted or refused by adminGranted; no other action is scripted
    // here.
    polkit.setScript({{QStringLiteral("methods"),
                       checks({forAction(ADMIN_AUTH_ACTION_ID, adminGranted ? granted() : refused())})}});
    if (!polkit.startOrRenew() || !shell.startDaemon())
        return false;
    // Only the first start connects; later starts reuse the connections, which belong to the bus
    // and not to the window.
    if (!m_listening) {
        // Each report signal goes to the counter's count slot, which takes the single text
        // argument.
        for (const char *signal : {"Error", "ReportCheckSpace", "ReportProgress", "ReportSpace", "Success"}) {
            QDBusConnection::systemBus().connect(QString(), QStringLiteral("/com/corvel/yrarecovery"),
                                                 QStringLiteral("com.corvel.daemon.yrarecovery"),
                                                 QString::fromLatin1(signal), &signalsReceived, SLOT(count(QString)));
        }
        m_listening = true;
    }

    // A new window each start, so no page state carries over from an earlier case.
    window = std::make_unique<MainWindowSnipe>();
    window->setFixedSize(984, 650);
    window->show();
    // Module set-up waits for the first turn of the event loop, like this.
    bool setUp = false;
    // The zero-timer fires only on the first event-loop turn after show, the same point module
    // set-up waits for.
    QTimer::singleShot(0, window.get(), [&setUp] { setUp = true; });
    QElapsedTimer clock;
    clock.start();
    // Gives up after 20 s, and then start returns false.
    while (!setUp && clock.elapsed() < 20000)
        QTest::qWait(10);
    // Also false when set-up ran but the start page is not the one on show.
    return setUp && pageName() == QLatin1String("immuBackupWidget");
}

QJsonObject SystemBackupScene::partition(quint64 size, quint64 free)
{
    // size and free must satisfy free <= size, since used is their unsigned difference; for
    // example, 100 GiB with 60 free gives used 42949672960, i.e. 40 GiB.
    const QJsonObject object{{QStringLiteral("name"), QStringLiteral("sda3")},
                             {QStringLiteral("uuid"), ShellScene::BackupDeviceUuid},
                             {QStringLiteral("fsType"), QStringLiteral("ext4")},
                             {QStringLiteral("size"), QString::number(size)},
                             {QStringLiteral("free"), QString::number(free)},
                             {QStringLiteral("used"), QString::number(size - free)}};
    // The partition travels as one compact JSON text, the reply's only argument.
    return ShellScene::reply({QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))});
}

QWidget *SystemBackupScene::pageOnShow() const
{
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // A page is a visible direct child of the widget named contentWidget_rightWidget; the
        // first such child found is returned.
        if (widget->parentWidget()
            && widget->parentWidget()->accessibleName() == QLatin1String("contentWidget_rightWidget")
            && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString SystemBackupScene::pageName() const
{
    QWidget *page = pageOnShow();
    // An empty name when no page is visible.
    return page ? page->accessibleName() : QString();
}

QWidget *SystemBackupScene::named(const QString &accessibleName) const
{
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // The first widget with that name wins; nullptr when none has it.
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    return nullptr;
}

QPushButton *SystemBackupScene::button(const QString &accessibleName) const
{
    // nullptr also when the named widget is not a push button.
    return qobject_cast<QPushButton *>(named(accessibleName));
}

QString SystemBackupScene::labelText(const QString &accessibleName) const
{
    auto *label = qobject_cast<QLabel *>(named(accessibleName));
    // A readable placeholder instead of null, so a failed comparison shows which label was
    // missing.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(accessibleName);
}

QWidget *SystemBackupScene::startPageCard(int row) const
{
    auto *view = qobject_cast<QAbstractItemView *>(named(QStringLiteral("yraBackup_BackupListView")));
    // nullptr when the list view is missing; a row out of range gives an invalid index and no
    // widget.
    return view ? view->indexWidget(view->model()->index(row, 0)) : nullptr;
}

void SystemBackupScene::click(QWidget *widget) const
{
    // A null widget is ignored, so lookups that fail do not crash the click.
    if (widget)
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

bool SystemBackupScene::openSystemBackupPage()
{
    click(startPageCard(0));
    click(button(QStringLiteral("yraBackup_Next")));
    QElapsedTimer clock;
    clock.start();
    // Polls for up to 10 s; the page appears only after polkit's answer.
    while (pageName() != QLatin1String("ImmuSystemBackupWidget") && clock.elapsed() < 10000)
        QTest::qWait(10);
    // On failure the page on show and both simulators' call logs are logged to help find where the
    // walk stopped.
    if (pageName() != QLatin1String("ImmuSystemBackupWidget"))
        qWarning() << "the system backup page did not show; on show:" << pageName() << polkit.control().calls() << shell.daemon.control().calls();
    return pageName() == QLatin1String("ImmuSystemBackupWidget");
}

QJsonArray SystemBackupScene::startBackup(const QString &note)
{
    QWidget *editor = named(QStringLiteral("yraBackup_SystemBackuptextEdit"));
    if (!note.isEmpty() && editor)
        QTest::keyClicks(editor, note);
    // The number of checks before the click; a click that sends none leaves the count unchanged.
    const int checks = int(shell.daemon.control().calls(QStringLiteral("CheckIncSystemBackupSpace")).size());
    click(button(QStringLiteral("yraBackup_SystemBackupBackUp")));
    const QJsonArray calls = shell.daemon.control().calls(QStringLiteral("CheckIncSystemBackupSpace"));
    // The log is read right after the click, so only a check sent within the click itself is seen.
    if (calls.size() == checks)
        return QJsonArray();
    // The first argument of the newest call, a structure, as an array of its fields.
    return calls.last().toObject().value(QStringLiteral("args")).toArray().first().toArray();
}

bool SystemBackupScene::reportCheckSpace(const QString &operateID, int errCode, int recoveryType, int operateType)
{
    // recoveryType and operateType default to 5 and 6 unless the caller names others.
    return emitReport(QStringLiteral("ReportCheckSpace"), {{QStringLiteral("operateID"), operateID},
                                                          {QStringLiteral("recoveryType"), recoveryType},
                                                          {QStringLiteral("operateType"), operateType},
                                                          {QStringLiteral("errCode"), errCode}});
}

bool SystemBackupScene::emitReport(const QString &signal, const QJsonObject &report)
{
    const QString text = QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
    // The counter's value before emitting, so the wait below sees only this signal.
    const int before = signalsReceived.received;
    if (!shell.daemon.control().emitSignal(signal, {text}))
        return false;
    // The window's receivers were connected first and get the signal first.
    QElapsedTimer clock;
    clock.start();
    // Waits up to 10 s for the counter to move.
    while (signalsReceived.received == before && clock.elapsed() < 10000)
        QTest::qWait(5);
    // One more pass of the event loop so that whatever the window queued on the signal is run.
    QTest::qWait(0);
    // False when the emit failed or the signal never arrived within the wait.
    return signalsReceived.received > before;
}

bool SystemBackupScene::windowLocked() const
{
    // Locked needs both the quit entry disabled and the close button among the titlebar's disabled
    // flags.
    const bool quitDisabled = !window->titlebar()->quitAction()->isEnabled();
    const bool closeDisabled = window->titlebar()->disableFlags().testFlag(Qt::WindowCloseButtonHint);
    return quitDisabled && closeDisabled;
}

bool SystemBackupScene::navigationEnabled() const
{
    // false when the navigation view is not found.
    QWidget *navigation = named(QStringLiteral("NavigationListView"));
    return navigation ? navigation->isEnabled() : false;
}

bool SystemBackupScene::backButtonVisible() const
{
    QWidget *back = named(QStringLiteral("backwardButton"));
    // Counts as visible only when it is also enabled.
    return back && back->isVisible() && back->isEnabled();
}
