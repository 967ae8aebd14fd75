// The process runner against small real programs.

#include "process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// Every script below runs through "sh -c", with sh found by name rather than by a fixed path.
const QString Sh = QStringLiteral("sh");

// A script that fails until its third run: each run prints its number on
// both channels and counts itself in a file.
QStringList failTwiceScript(const QString &counterFile)
{
    // A trace: on the first run the counter file is missing, so cat fails and n becomes 0+1=1; the
    // shell writes 1, prints out1 and err1, and "[ 1 -ge 3 ]" exits 1. On the third run n is 3 and
    // the script exits 0. Each test passes a counter file in a fresh temporary folder, so no count
    // carries over.
    return {QStringLiteral("-c"),
            QStringLiteral("n=$(cat '%1' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '%1'; "
                           "echo out$n; echo err$n >&2; [ $n -ge 3 ]")
                .arg(counterFile)};
}

} // namespace

// Runs Process::spawnCmd, pipeCmd and exitCodeOf against real programs. It checks exit-code
// judgement, appended output, retries with their pauses, pipes and the locale the children see.
class TestProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void separateChannelsJudgeByExitCode_data();
    void separateChannelsJudgeByExitCode();
    void outputIsAppendedBehindCallersText();
    void errorOnlyFormDropsErrorText();
    void childKilledBySignalFails();
    void missingProgramFails();
    void childReadingStandardInputSeesEndOfFile();
    void mergedFormJudgesByExitCodeOnly_data();
    void mergedFormJudgesByExitCodeOnly();
    void commandLineFormSplitsProgramAndArguments();
    void retryWithZeroOrLessRunsNothing_data();
    void retryWithZeroOrLessRunsNothing();
    void retrySucceedsAfterTwoFailures();
    void retryGivesUpAfterLastAttempt();
    void pipeFeedsSourceIntoConsumer();
    void pipeCarriesOutputLargerThanThePipeBuffers();
    void pipeResultIsTheConsumersAlone_data();
    void pipeResultIsTheConsumersAlone();
    void readOutputIsUntranslatedWhileMessagesKeepTheUsersLanguage();
};

// Each row gives the script, whether the four-argument call returns true, and the exact text
// expected on each channel.
void TestProcess::separateChannelsJudgeByExitCode_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("exit 0") << "echo hello" << true << "hello\n" << "";
    QTest::newRow("exit 0 with error text") << "echo warn >&2" << true << "" << "warn\n";
    QTest::newRow("exit 1 keeps output") << "echo part; echo bad >&2; exit 1" << false
                                         << "part\n" << "bad\n";
    QTest::newRow("exit 3") << "exit 3" << false << "" << "";
    // The octal escapes are doubled so that printf, not the C++ compiler, reads them. The expected
    // value shows the child's bytes read back as UTF-8 text.
    QTest::newRow("utf-8") << "printf 'Sicherung \\303\\244'" << true << "Sicherung ä" << "";
}

void TestProcess::separateChannelsJudgeByExitCode()
{
    QFETCH(QString, script);
    QFETCH(bool, ok);

    QString out, err;
    // Success depends only on exit code zero. Standard output and standard error land in separate
    // strings.
    QCOMPARE(Process::spawnCmd(Sh, {"-c", script}, out, err), ok);
    QTEST(out, "out");
    QTEST(err, "err");
}

void TestProcess::outputIsAppendedBehindCallersText()
{
    // Pre-filled strings show that the runner appends behind the caller's text instead of
    // replacing it.
    QString out = QStringLiteral("before;");
    QString err = QStringLiteral("old;");
    QVERIFY(Process::spawnCmd(Sh, {"-c", "echo new; echo e >&2"}, out, err));
    QCOMPARE(out, QStringLiteral("before;new\n"));
    QCOMPARE(err, QStringLiteral("old;e\n"));
}

void TestProcess::errorOnlyFormDropsErrorText()
{
    QString out;
    // In the three-argument form, standard error goes nowhere the caller sees. out holds only the
    // "o" line, and exit 2 still makes the call return false.
    QVERIFY(!Process::spawnCmd(Sh, {"-c", "echo o; echo e >&2; exit 2"}, out));
    QCOMPARE(out, QStringLiteral("o\n"));
}

void TestProcess::childKilledBySignalFails()
{
    QString out, err;
    // "kill -TERM $$" ends the shell itself by a signal, so it has no normal exit. The line
    // printed before the signal is still kept.
    QVERIFY(!Process::spawnCmd(Sh, {"-c", "echo before; kill -TERM $$"}, out, err));
    QCOMPARE(out, QStringLiteral("before\n"));
    QVERIFY(err.isEmpty());
}

void TestProcess::missingProgramFails()
{
    QString out, err;
    // An absolute path and a name absent from PATH both fail to start, in every form. Since
    // nothing ran, out stays empty.
    QVERIFY(!Process::spawnCmd(QStringLiteral("/nonexistent/yra-no-such-tool"), {}, out, err));
    QVERIFY(!Process::spawnCmd(QStringLiteral("yra-no-such-tool-on-path"), {}, out, err));
    QVERIFY(!Process::spawnCmd(QStringLiteral("yra-no-such-tool-on-path"), {}));
    QVERIFY(out.isEmpty());
}

void TestProcess::childReadingStandardInputSeesEndOfFile()
{
    // cat without arguments copies standard input until end-of-file; an open
    // input channel would keep it waiting forever.
    QElapsedTimer timer;
    timer.start();
    QString out, err;
    QVERIFY(Process::spawnCmd(QStringLiteral("cat"), {}, out, err));
    QVERIFY(out.isEmpty());
    QVERIFY(Process::spawnCmd(QStringLiteral("cat"), {}));
    QVERIFY(timer.elapsed() < 5000);
}

void TestProcess::mergedFormJudgesByExitCodeOnly_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("ok");

    // The two-argument form judges by exit code alone: text on either channel does not turn
    // success into failure.
    QTest::newRow("success with output") << "echo lots; echo more >&2" << true;
    QTest::newRow("failure") << "echo lots; exit 1" << false;
    // SIGKILL cannot be trapped by the shell, and the killed child still counts as a failure.
    QTest::newRow("signal") << "kill -KILL $$" << false;
}

void TestProcess::mergedFormJudgesByExitCodeOnly()
{
    QFETCH(QString, script);
    QFETCH(bool, ok);
    QCOMPARE(Process::spawnCmd(Sh, {"-c", script}), ok);
}

void TestProcess::commandLineFormSplitsProgramAndArguments()
{
    QTemporaryDir dir;
    QString out, err;
    // One string is split into program and arguments. du prints a size, then the path, so the
    // trimmed output ends with the folder's path.
    QVERIFY(Process::spawnCmd(QStringLiteral("du ") + dir.path(), out, err));
    QVERIFY2(out.trimmed().endsWith(dir.path()), qPrintable(out));
    QVERIFY(err.isEmpty());

    out.clear();
    // The double quotes keep "one word" as a single argument. echo joins its arguments with single
    // blanks, giving exactly "one word two\n".
    QVERIFY(Process::spawnCmd(QStringLiteral("echo \"one word\" two"), out, err));
    QCOMPARE(out, QStringLiteral("one word two\n"));

    // A command line of blanks only names no program, so the call returns false.
    QVERIFY(!Process::spawnCmd(QStringLiteral("   "), out, err));
}

void TestProcess::retryWithZeroOrLessRunsNothing_data()
{
    QTest::addColumn<int>("retryCount");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -2;
}

void TestProcess::retryWithZeroOrLessRunsNothing()
{
    QFETCH(int, retryCount);
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));

    QString out, err;
    // The last argument is the number of attempts. With 0 or less, touch never starts, so the
    // marker file must not exist afterwards.
    QVERIFY(!Process::spawnCmd(QStringLiteral("touch"), {marker}, out, err, retryCount));
    QVERIFY(!QFile::exists(marker));
}

void TestProcess::retrySucceedsAfterTwoFailures()
{
    QTemporaryDir dir;
    const QString counter = dir.filePath(QStringLiteral("count"));

    // After each failed attempt the runner logs the error text gathered so far, quoted, then "try
    // again!!!!!". The second log holds err1 and err2 because err accumulates across attempts.
    // ignoreMessage also fails the test if an expected message never appears.
    QTest::ignoreMessage(QtDebugMsg, "\"err1\\n\"");
    QTest::ignoreMessage(QtDebugMsg, "try again!!!!!");
    QTest::ignoreMessage(QtDebugMsg, "\"err1\\nerr2\\n\"");
    QTest::ignoreMessage(QtDebugMsg, "try again!!!!!");

    QElapsedTimer timer;
    timer.start();
    QString out, err;
    QVERIFY(Process::spawnCmd(Sh, failTwiceScript(counter), out, err, 3));
    const qint64 elapsed = timer.elapsed();

    // Output from every attempt is kept in order, not only that of the successful third run.
    QCOMPARE(out, QStringLiteral("out1\nout2\nout3\n"));
    QCOMPARE(err, QStringLiteral("err1\nerr2\nerr3\n"));
    // Three attempts with two pauses take at least 2000 ms, so each pause is about one second.
    // Staying under 3000 ms shows that no pause follows the successful run.
    QVERIFY2(elapsed >= 2000 && elapsed < 3000, qPrintable(QString::number(elapsed)));
}

void TestProcess::retryGivesUpAfterLastAttempt()
{
    QTemporaryDir dir;
    const QString counter = dir.filePath(QStringLiteral("count"));

    QTest::ignoreMessage(QtDebugMsg, "\"err1\\n\"");
    QTest::ignoreMessage(QtDebugMsg, "try again!!!!!");
    QTest::ignoreMessage(QtDebugMsg, "\"err1\\nerr2\\n\"");
    QTest::ignoreMessage(QtDebugMsg, "try again!!!!!");

    // Two attempts of a script that needs three: the pause follows the last
    // failed attempt too.
    QElapsedTimer timer;
    timer.start();
    QString out, err;
    // Runs 1 and 2 both fail and no third is allowed, so the call returns false. The 2000 ms
    // minimum needs a pause after each of the two failures.
    QVERIFY(!Process::spawnCmd(Sh, failTwiceScript(counter), out, err, 2));
    QVERIFY(timer.elapsed() >= 2000);
    QCOMPARE(out, QStringLiteral("out1\nout2\n"));
}

void TestProcess::pipeFeedsSourceIntoConsumer()
{
    // The ">" already in out checks that pipeCmd appends as well.
    QString out = QStringLiteral(">");
    QString err;
    // The consumer comes first and the source second: grep reads what printf writes. The doubled
    // backslashes reach printf as "\n" escapes, which it turns into newlines.
    QVERIFY(Process::pipeCmd(QStringLiteral("grep"), {"menuentry"},
                             QStringLiteral("printf"), {"a\\nmenuentry 1\\nb\\nmenuentry 2\\n"},
                             out, err));
    QCOMPARE(out, QStringLiteral(">menuentry 1\nmenuentry 2\n"));
}

void TestProcess::pipeCarriesOutputLargerThanThePipeBuffers()
{
    // Two megabytes fill both pipe buffers many times over: the source can
    // only end once the consumer's output is drained.
    constexpr int Size = 2 * 1024 * 1024;
    // The promise is shared, so it stays alive for the thread even when the thread is detached
    // after a timeout.
    auto done = std::make_shared<std::promise<std::pair<bool, QString>>>();
    std::future<std::pair<bool, QString>> result = done->get_future();
    std::thread run([done] {
        QString out, err;
        const bool ok = Process::pipeCmd(QStringLiteral("cat"), {},
                                         Sh, {"-c", QStringLiteral("head -c %1 /dev/zero | tr '\\0' a").arg(Size)},
                                         out, err);
        done->set_value({ok, out});
    });
    // Sixty seconds bound the wait, so a deadlocked pipe fails this test instead of hanging the
    // whole suite.
    if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // The blocked children end with this process, when their pipes close.
        run.detach();
        QFAIL("the pipe did not return");
    }
    run.join();
    const auto [ok, out] = result.get();
    QVERIFY(ok);
    // Size is 2 * 1024 * 1024 = 2097152, so every one of that many characters must arrive.
    QCOMPARE(out.size(), Size);
    QCOMPARE(out, QString(Size, QLatin1Char('a')));
}

void TestProcess::pipeResultIsTheConsumersAlone_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("sourceArguments");
    QTest::addColumn<bool>("ok");

    // Only grep's exit decides each row. cat fails with no output, so grep finds nothing (false).
    // sh prints a match and then exits 4, yet grep finds it (true). A missing source leaves grep
    // with empty input (false).
    QTest::newRow("failing source, nothing found")
        << "cat" << QStringList{"/nonexistent/grub.cfg"} << false;
    QTest::newRow("failing source, match found")
        << "sh" << QStringList{"-c", "echo menuentry; exit 4"} << true;
    QTest::newRow("missing source") << "yra-no-such-source" << QStringList() << false;
}

void TestProcess::pipeResultIsTheConsumersAlone()
{
    QFETCH(QString, source);
    QFETCH(QStringList, sourceArguments);
    QFETCH(bool, ok);

    QString out, err;
    QCOMPARE(Process::pipeCmd(QStringLiteral("grep"), {"menuentry"}, source, sourceArguments, out, err),
             ok);
}

void TestProcess::readOutputIsUntranslatedWhileMessagesKeepTheUsersLanguage()
{
    const QByteArray oldLocale = qgetenv("LC_ALL");
    // The scope guard puts the caller's LC_ALL back even when a check below fails early.
    const auto restoreLocale = qScopeGuard([&oldLocale] { qputenv("LC_ALL", oldLocale); });
    qputenv("LC_ALL", "de_DE.UTF-8");
    const QStringList printLocale{QStringLiteral("-c"), QStringLiteral("printf %s \"$LC_ALL\"")};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("locale"));

    QString out, err;
    // spawnCmd sets LC_ALL=C for its child whatever the test process's environment says.
    QVERIFY(Process::spawnCmd(Sh, printLocale, out, err));
    QCOMPARE(out, QStringLiteral("C"));
    out.clear();
    QVERIFY(Process::pipeCmd(Sh, {QStringLiteral("-c"), QStringLiteral("printf '%s/' \"$LC_ALL\"; cat")}, Sh,
                             printLocale, out, err));
    // Both sides of a pipe get C. The consumer prints "C/", then cat copies the source's "C"
    // behind it, giving "C/C".
    QCOMPARE(out, QStringLiteral("C/C"));
    out.clear();
    // exitCodeOf returns the exit code itself, and its child keeps the caller's language.
    QCOMPARE(Process::exitCodeOf(Sh, printLocale, out, err), 0);
    QCOMPARE(out, QStringLiteral("de_DE.UTF-8"));
    // The two-argument form also keeps the caller's language. It returns no output, so the shell
    // writes LC_ALL into a file for the test to read.
    QVERIFY(Process::spawnCmd(Sh, {QStringLiteral("-c"), QStringLiteral("printf %s \"$LC_ALL\" > '%1'").arg(file)}));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("de_DE.UTF-8"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
