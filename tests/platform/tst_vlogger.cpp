/*
 * Tests the logger's line formatting, how Qt messages reach registered appenders from many
 * threads, and the rotation rules of the rolling file appender. Formatting is checked directly
 * through formattedString with a fixed time. The Logger tests register an appender on the shared
 * global instance, emit Qt messages, and remove it again before reading or deleting it. The
 * rolling tests call append with chosen timestamps instead of the clock, so a day boundary is
 * crossed by passing a later date. They then inspect which files are left in a temporary folder.
 */
#include "abstractstringappender.h"
#include "logger.h"
#include "rollingfileappender.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Vekta::Core;

namespace {

// The program's line layout: date and time with milliseconds, a one-character type code, the
// thread id followed by a space, then the message and a newline. The formatsLines rows show each
// piece.
const QString ProgramFormat =
    QStringLiteral("%{time}{yyyy-MM-dd, HH:mm:ss.zzz}[%{type:1}][%{threadid} ] %{message}\n");

// Keeps every formatted line; the logger calls it one message at a time.
class CollectingAppender : public AbstractStringAppender
{
public:
    void append(const QDateTime &time, QtMsgType type, const QMessageLogContext &context,
                const QString &message) override
    {
        // formattedString applies the format set with setFormat.
        lines.append(formattedString(time, type, context, message));
    }
    QStringList lines;
};

// Logs while it writes, as an appender that hits a Qt warning would.
class ChattyAppender : public CollectingAppender
{
public:
    void append(const QDateTime &time, QtMsgType type, const QMessageLogContext &context,
                const QString &message) override
    {
        // The warning goes back into the logging path while this append is still running. The
        // deadlock test expects the call to return and expects only the outer message to end up in
        // lines.
        qWarning("appender trouble");
        CollectingAppender::append(time, type, context, message);
    }
};

QDateTime at(const QString &text)
{
    // An ISO text without an offset is read as local time.
    return QDateTime::fromString(text, Qt::ISODate);
}

void write(RollingFileAppender &appender, const QDateTime &time, const QString &message)
{
    // Calls the appender directly with an empty log context, bypassing Logger, so the test
    // controls the timestamp that drives rollover.
    appender.append(time, QtInfoMsg, QMessageLogContext(), message);
}

// Message lines only, a new file every day.
void makeDaily(RollingFileAppender &appender)
{
    appender.setFormat(QStringLiteral("%{message}\n"));
    appender.setDatePattern(RollingFileAppender::DailyRollover);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields a marker that no expected content equals, so the
    // comparison fails rather than matching empty contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList filesIn(const QString &dir)
{
    // Lists files only, sorted by name, so the dated copies appear in date order.
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestVLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsLines_data();
    void formatsLines();
    void qtMessagesOfEveryThreadReachTheAppendersWhole();
    void programLineFormatThroughTheRollingFile();
    void appenderThatLogsWhileWritingDoesNotDeadlock();
    void rollsOverDailyAndKeepsFiveFiles();
    void existingFileRollsByItsModificationTime();
    void missingFolderDropsMessagesUntilItExists();
    void clockSetBackKeepsTheFile();
};

void TestVLogger::formatsLines_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    // 9:08:07.006 needs zero padding in every field, so the expected text checks that padding.
    const QString time = QStringLiteral("2024-05-01, 09:08:07.006");
    QTest::newRow("debug") << ProgramFormat << int(QtDebugMsg) << time + "[D][# ] hello\n";
    QTest::newRow("info") << ProgramFormat << int(QtInfoMsg) << time + "[I][# ] hello\n";
    QTest::newRow("warning") << ProgramFormat << int(QtWarningMsg) << time + "[W][# ] hello\n";
    // Critical maps to E, so the code is not simply the first letter of the type name.
    QTest::newRow("critical") << ProgramFormat << int(QtCriticalMsg) << time + "[E][# ] hello\n";
    QTest::newRow("whole type name") << "<%{type}>" << int(QtWarningMsg) << "<Warning>";
    // An unknown placeholder is copied through as written, while the rest of the format still
    // expands.
    QTest::newRow("unknown placeholder kept") << "%{nope} %{message}" << int(QtInfoMsg)
                                              << "%{nope} hello";
    QTest::newRow("unclosed placeholder kept") << "%{message" << int(QtInfoMsg) << "%{message";
    // Without a brace argument, the time prints in ISO form with milliseconds.
    QTest::newRow("time without format") << "%{time}" << int(QtInfoMsg)
                                         << "2024-05-01T09:08:07.006";
}

void TestVLogger::formatsLines()
{
    QFETCH(QString, format);
    QFETCH(int, type);
    QFETCH(QString, expected);

    CollectingAppender appender;
    appender.setFormat(format);
    QCOMPARE(appender.format(), format);
    const QDateTime time(QDate(2024, 5, 1), QTime(9, 8, 7, 6));
    QString line = appender.formattedString(time, QtMsgType(type), QMessageLogContext(),
                                            QStringLiteral("hello"));
    // The thread id is a number that differs per run.
    line.replace(QRegularExpression(QStringLiteral("\\[\\d+ \\]")), QStringLiteral("[# ]"));
    QCOMPARE(line, expected);
}

// Six threads each log 200 lines through qDebug. The appender must receive all 1200 lines, each
// intact rather than mixed with another message, from six distinct thread ids.
void TestVLogger::qtMessagesOfEveryThreadReachTheAppendersWhole()
{
    auto *appender = new CollectingAppender;
    appender->setFormat(QStringLiteral("<%{threadid}:%{message}>"));
    Logger::globalInstance()->registerAppender(appender);

    constexpr int Threads = 6;
    constexpr int PerThread = 200;
    QList<QThread *> threads;
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value, so each thread logs its own number.
        threads.append(QThread::create([t] {
            for (int i = 0; i < PerThread; ++i)
                qDebug("thread %d line %d", t, i);
        }));
    }
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    // Removed before the lines are read and before deletion, so no later message reaches a freed
    // appender.
    Logger::globalInstance()->removeAppender(appender);

    QCOMPARE(appender->lines.size(), Threads * PerThread);
    // A single \d fits the thread number because t runs from 0 to 5.
    const QRegularExpression whole(QStringLiteral("^<\\d+:thread \\d line \\d+>$"));
    QSet<QString> threadIds;
    for (const QString &line : std::as_const(appender->lines)) {
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
        // The text before the first colon is "<" plus the thread id, which is unique per thread.
        threadIds.insert(line.section(QLatin1Char(':'), 0, 0));
    }
    QCOMPARE(threadIds.size(), Threads);
    delete appender;
}

// Sends one info and one critical message through a real rolling file in the program's format. The
// file must hold two lines and end in a newline, so the split yields an empty third part.
void TestVLogger::programLineFormatThroughTheRollingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yra-recovery-gui.log"));
    auto *appender = new RollingFileAppender(path);
    appender->setFormat(ProgramFormat);
    appender->setLogFilesLimit(5);
    appender->setDatePattern(RollingFileAppender::DatePattern(1));
    Logger::globalInstance()->registerAppender(appender);
    // Streaming puts a space between the parts, giving "locale: C".
    qInfo() << "locale:" << "C";
    qCritical("failed, err: %s", "boom");
    Logger::globalInstance()->removeAppender(appender);
    // The appender is removed and deleted before the file is read, so nothing more is written
    // during the checks.
    delete appender;

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.last().isEmpty());
    const QString prefix = QStringLiteral("^\\d{4}-\\d{2}-\\d{2}, \\d{2}:\\d{2}:\\d{2}\\.\\d{3}\\[%1\\]\\[\\d+ \\] ");
    QVERIFY2(QRegularExpression(prefix.arg("I") + "locale: C$").match(lines.at(0)).hasMatch(),
             qPrintable(lines.at(0)));
    QVERIFY2(QRegularExpression(prefix.arg("E") + "failed, err: boom$").match(lines.at(1)).hasMatch(),
             qPrintable(lines.at(1)));
}

void TestVLogger::appenderThatLogsWhileWritingDoesNotDeadlock()
{
    auto *appender = new ChattyAppender;
    appender->setFormat(QStringLiteral("%{message}"));
    Logger::globalInstance()->registerAppender(appender);
    qInfo("outer");
    Logger::globalInstance()->removeAppender(appender);
    QCOMPARE(appender->lines, QStringList{QStringLiteral("outer")});
    delete appender;
}

// Fourteen writes over seven days, with a limit of five files. Each new day moves the current file
// to app.log.<previous date>, and only the four newest dated files stay beside app.log. So
// 2024-05-01 and 2024-05-02 are removed, while app.log.notes, which shares the prefix, is kept.
void TestVLogger::rollsOverDailyAndKeepsFiveFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.log"));
    RollingFileAppender appender(path);
    makeDaily(appender);
    appender.setLogFilesLimit(5);
    QFile notes(dir.filePath(QStringLiteral("app.log.notes")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();

    for (int day = 1; day <= 7; ++day) {
        // day runs from 1 to 7, so one digit after "0" gives 2024-05-01 through 2024-05-07.
        const QString date = QStringLiteral("2024-05-0%1").arg(day);
        write(appender, at(date + QStringLiteral("T08:00:00")), date + QStringLiteral(" morning"));
        write(appender, at(date + QStringLiteral("T20:00:00")), date + QStringLiteral(" evening"));
    }

    // The current file and the four newest days; unrelated files stay.
    QCOMPARE(filesIn(dir.path()),
             QStringList({"app.log", "app.log.2024-05-03", "app.log.2024-05-04", "app.log.2024-05-05",
                          "app.log.2024-05-06", "app.log.notes"}));
    // The current file holds only day 7's two lines.
    QCOMPARE(contents(path), QByteArray("2024-05-07 morning\n2024-05-07 evening\n"));
    QCOMPARE(contents(dir.filePath(QStringLiteral("app.log.2024-05-05"))),
             QByteArray("2024-05-05 morning\n2024-05-05 evening\n"));
}

// A log left by an earlier run is dated by its modification time, 2024-04-30. The first write on
// 2024-05-01 moves it to app.log.2024-04-30 and starts a fresh file.
void TestVLogger::existingFileRollsByItsModificationTime()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.log"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("from an earlier run\n");
        // Flushing before setting the time stops buffered data from being written on close, which
        // would change the modification time again.
        old.flush();
        QVERIFY(old.setFileTime(at(QStringLiteral("2024-04-30T23:00:00")),
                                QFileDevice::FileModificationTime));
    }
    RollingFileAppender appender(path);
    makeDaily(appender);
    write(appender, at(QStringLiteral("2024-05-01T10:00:00")), QStringLiteral("new day"));

    QCOMPARE(filesIn(dir.path()), QStringList({"app.log", "app.log.2024-04-30"}));
    QCOMPARE(contents(path), QByteArray("new day\n"));
}

// When the folder is missing, the write is dropped and the folder is not created. Once the folder
// exists, the next write opens the file, so it holds only "kept".
void TestVLogger::missingFolderDropsMessagesUntilItExists()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("not/yet"));
    RollingFileAppender appender(folder + QStringLiteral("/app.log"));
    makeDaily(appender);
    write(appender, at(QStringLiteral("2024-05-01T10:00:00")), QStringLiteral("lost"));
    QVERIFY(!QFile::exists(folder));

    QVERIFY(QDir().mkpath(folder));
    write(appender, at(QStringLiteral("2024-05-01T10:00:01")), QStringLiteral("kept"));
    QCOMPARE(contents(folder + QStringLiteral("/app.log")), QByteArray("kept\n"));
}

// A timestamp a day earlier than the previous one must not count as a new day, so no dated copy
// appears.
void TestVLogger::clockSetBackKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.log"));
    RollingFileAppender appender(path);
    makeDaily(appender);
    write(appender, at(QStringLiteral("2024-05-02T10:00:00")), QStringLiteral("a"));
    write(appender, at(QStringLiteral("2024-05-01T10:00:00")), QStringLiteral("b"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("app.log")});
}

QTEST_GUILESS_MAIN(TestVLogger)
#include "tst_vlogger.moc"
