#include "process.h"

#include <QDebug>
#include <QProcess>
#include <QThread>

namespace {

// How long one turn of servicing a pipe's consumer lasts.
constexpr int PollMs = 20;

void startAndCloseInput(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments, QIODevice::ReadWrite);
    // Nothing is ever written to a child: without this a child that reads
    // standard input would wait for it forever.
    process.closeWriteChannel();
}

// Starts a program whose output the caller reads.
void startForOutput(QProcess &process, const QString &program, const QStringList &arguments)
{
    Process::useUntranslatedOutput(process);
    startAndCloseInput(process, program, arguments);
}

bool waitAndJudge(QProcess &process)
{
    process.waitForFinished(-1);
    // A program that never started reports a normal exit with code 0; it
    // must not count as a success.
    if (process.error() == QProcess::FailedToStart)
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void appendOutput(QProcess &process, QString &out, QString &err)
{
    out += QString::fromUtf8(process.readAllStandardOutput());
    err += QString::fromUtf8(process.readAllStandardError());
}

} // namespace

void Process::useUntranslatedOutput(QProcess &process)
{
    // LC_ALL outranks LANG and every other LC_ variable, and with the C
    // locale gettext also passes over LANGUAGE.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
}

bool Process::spawnCmd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    startAndCloseInput(process, program, arguments);
    return waitAndJudge(process);
}

bool Process::spawnCmd(const QString &program, const QStringList &arguments,
                       QString &out, QString &err)
{
    QProcess process;
    startForOutput(process, program, arguments);
    const bool ok = waitAndJudge(process);
    appendOutput(process, out, err);
    return ok;
}

int Process::exitCodeOf(const QString &program, const QStringList &arguments, QString &out, QString &err)
{
    QProcess process;
    startAndCloseInput(process, program, arguments);
    process.waitForFinished(-1);
    appendOutput(process, out, err);
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

bool Process::spawnCmd(const QString &program, const QStringList &arguments, QString &out)
{
    QString err;
    return spawnCmd(program, arguments, out, err);
}

bool Process::spawnCmd(const QString &program, const QStringList &arguments,
                       QString &out, QString &err, int retryCount)
{
    for (int attempt = 1; attempt <= retryCount; ++attempt) {
        if (spawnCmd(program, arguments, out, err))
            return true;
        qDebug() << err;
        qDebug() << "try again!!!!!";
        QThread::sleep(1);
    }
    return false;
}

bool Process::spawnCmd(const QString &commandLine, QString &out, QString &err)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return spawnCmd(program, words, out, err);
}

bool Process::pipeCmd(const QString &program, const QStringList &arguments,
                      const QString &sourceProgram, const QStringList &sourceArguments,
                      QString &out, QString &err)
{
    QProcess consumer;
    QProcess source;
    source.setStandardOutputProcess(&consumer);

    startForOutput(source, sourceProgram, sourceArguments);
    Process::useUntranslatedOutput(consumer);
    consumer.start(program, arguments, QIODevice::ReadWrite);

    // The consumer's output is only read while it is waited for: waiting
    // for the source alone would let the consumer block on a full pipe and
    // the source behind it. Both are serviced in turn until the consumer
    // ends; the source's error output is drained on the way.
    while (consumer.state() != QProcess::NotRunning) {
        consumer.waitForFinished(PollMs);
        source.waitForFinished(0);
    }
    source.waitForFinished(-1);
    const bool ok = waitAndJudge(consumer);
    appendOutput(consumer, out, err);
    return ok;
}
