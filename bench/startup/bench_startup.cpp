// Start-up of yra-recovery-gui against the daemon simulator (the demo
// scenario on the demo machine of scripts/demo), next to a bare Qt widgets
// program that shows an empty window of the same size, in one run:
//
//   - window mapped: from the process start to the X server's MapNotify of
//     the 984 x 650 window;
//   - first page: from the process start to the program's log line that
//     module set-up has shown the first module (the bare window has none:
//     the ratio is taken against its window mapped);
//   - resident memory two seconds after the start.
//
// Each is printed as the median and the best of the runs, with its ratio.
//
// Needs an X display and a private bus, for instance
//   tests/harness/testenv.sh xvfb-run -a -s "-screen 0 1280x800x24" bench_startup
// Targets: window mapped at most 1.3 times the bare program's, first page
// at most 2 times, resident memory at most 1.5 times.

#include "simprocess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int TimedRuns = 51;
constexpr int MemoryRuns = 5;
constexpr int MemoryAfterMs = 2000;
constexpr int TimeoutMs = 15000;
const QString PageLine = QStringLiteral("modules set up, first module shown");

struct Sample
{
    double mappedMs = -1;
    double pageMs = -1;
    double rssMiB = -1;
};

// Tells when a top-level window of the main window's size is mapped.
class MapWatcher
{
public:
    MapWatcher()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapWatcher() { xcb_disconnect(m_connection); }

    bool isValid() const { return !xcb_connection_has_error(m_connection); }

    /// Milliseconds on @p clock when the window was mapped; -1 on time-out.
    double waitForMap(const QElapsedTimer &clock)
    {
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (clock.elapsed() < TimeoutMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY
                    && isMainWindowSize(reinterpret_cast<xcb_map_notify_event_t *>(event)->window);
                free(event);
                if (mapped)
                    return clock.nsecsElapsed() / 1e6;
            }
            poll(&descriptor, 1, 5);
        }
        return -1;
    }

private:
    bool isMainWindowSize(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const bool match = geometry && geometry->width == 984 && geometry->height == 650;
        free(geometry);
        return match;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
};

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(text);
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

// Milliseconds from @p startMs (since the epoch) to the log line that says
// the first module is shown; the log's times are local with milliseconds.
double pageShownMs(const QString &log, qint64 startMs)
{
    const QStringList lines = log.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.contains(PageLine))
            continue;
        const QDateTime time =
            QDateTime::fromString(line.left(24), QStringLiteral("yyyy-MM-dd, HH:mm:ss.zzz"));
        if (time.isValid())
            return double(time.toMSecsSinceEpoch() - startMs);
    }
    return -1;
}

// What a run waits for after the window is mapped before it ends the
// program: the first page's log line, and for memory the two seconds.
enum class Until { Mapped, FirstPage, MemorySample };

Sample runOnce(MapWatcher &watcher, const QString &program, const QProcessEnvironment &environment, Until until)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    clock.start();
    process.start(program, {});

    Sample sample;
    sample.mappedMs = watcher.waitForMap(clock);
    QString log;
    while (until == Until::FirstPage && !log.contains(PageLine) && clock.elapsed() < TimeoutMs
           && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(20);
        log += QString::fromUtf8(process.readAllStandardError());
    }
    if (until == Until::MemorySample) {
        while (clock.elapsed() < MemoryAfterMs)
            QThread::msleep(10);
        sample.rssMiB = residentMiB(process.processId());
    }

    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (until == Until::FirstPage)
        sample.pageMs = pageShownMs(log + QString::fromUtf8(process.readAllStandardError()), startMs);
    // The running instance's bus name goes with its connection.
    QThread::msleep(100);
    return sample;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

double best(const QList<double> &values)
{
    return values.isEmpty() ? -1 : *std::min_element(values.begin(), values.end());
}

bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &entry : source.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = source.filePath(entry);
        const bool ok = QFileInfo(path).isDir() ? copyTree(path, to + QLatin1Char('/') + entry)
                                                : QFile::copy(path, to + QLatin1Char('/') + entry);
        if (!ok)
            return false;
    }
    return true;
}

void printRow(const char *what, const QList<double> &bare, const QList<double> &program, double target)
{
    for (const bool median_ : {true, false}) {
        const double b = median_ ? median(bare) : best(bare);
        const double p = median_ ? median(program) : best(program);
        const double ratio = b > 0 ? p / b : -1;
        printf("%-22s %-7s %11.1f %18.1f %8.2f %8.2f  %s\n", median_ ? what : "", median_ ? "median" : "best", b,
               p, ratio, target, ratio > 0 && ratio <= target ? "ok" : "over");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MapWatcher watcher;
    if (!watcher.isValid() || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        fprintf(stderr, "bench_startup needs an X display and a private bus, see the file's header\n");
        return 2;
    }

    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("root"));
    if (!copyTree(QStringLiteral(YRA_SOURCE_DIR "/scripts/demo/root"), root)) {
        fprintf(stderr, "cannot copy the demo machine\n");
        return 2;
    }

    SimProcess daemon(QStringLiteral(YRA_DAEMON_SIM), QStringLiteral("com.corvel.yrarecovery"));
    daemon.setArguments({QStringLiteral("--script"), QStringLiteral(YRA_SOURCE_DIR "/sim/daemon/demo-scenario.json")});
    if (!daemon.start()) {
        fprintf(stderr, "the daemon simulator did not start\n");
        return 2;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("YRA_TEST_DIALOG_ANSWERS"));
    QProcessEnvironment programEnvironment = environment;
    programEnvironment.insert(QStringLiteral("YRA_SYSROOT"), root);
    programEnvironment.insert(QStringLiteral("XDG_DATA_DIRS"),
                              QStringLiteral(YRA_SOURCE_DIR "/resources:/usr/local/share:/usr/share"));

    const QString bareWindow = QStringLiteral(YRA_BARE_WINDOW);
    const QString recoveryGui = QStringLiteral(YRA_RECOVERY_GUI);
    // One warm-up run each, then the two in alternation: the times in short
    // runs that end at the first page, the memory in a few runs of their own.
    runOnce(watcher, bareWindow, environment, Until::Mapped);
    runOnce(watcher, recoveryGui, programEnvironment, Until::FirstPage);
    QList<double> bareMapped, bareMemory, programMapped, programPage, programMemory;
    for (int run = 0; run < TimedRuns; ++run) {
        const Sample bare = runOnce(watcher, bareWindow, environment, Until::Mapped);
        const Sample program = runOnce(watcher, recoveryGui, programEnvironment, Until::FirstPage);
        if (bare.mappedMs < 0 || program.mappedMs < 0 || program.pageMs < 0) {
            fprintf(stderr, "run %d: a window or the first page did not show\n", run);
            return 1;
        }
        bareMapped << bare.mappedMs;
        programMapped << program.mappedMs;
        programPage << program.pageMs;
    }
    for (int run = 0; run < MemoryRuns; ++run) {
        bareMemory << runOnce(watcher, bareWindow, environment, Until::MemorySample).rssMiB;
        programMemory << runOnce(watcher, recoveryGui, programEnvironment, Until::MemorySample).rssMiB;
    }

    // A shared machine only ever adds time: the best run shows the cost
    // itself, the median what a user meets.
    printf("start-up, %d timed and %d memory runs each\n", TimedRuns, MemoryRuns);
    printf("                               bare window   yra-recovery-gui    ratio   target\n");
    printRow("window mapped (ms)", bareMapped, programMapped, 1.3);
    printRow("first page (ms)", bareMapped, programPage, 2.0);
    printRow("resident memory (MiB)", bareMemory, programMemory, 1.5);
    return 0;
}
