#include "asynctask.h"

#include "process.h"

#include <QEventLoop>
#include <QMutexLocker>

AsyncTask::AsyncTask()
    : QThread(nullptr)
{
}

AsyncTask::~AsyncTask()
{
    delete m_process;
}

void AsyncTask::setRetryCount(int count)
{
    m_retryCount = count;
}

void AsyncTask::killProcess()
{
    QMutexLocker locker(&m_mutex);
    if (!m_process || !m_attemptRunning)
        return;
    // Carried out on the task's thread; a kill that arrives after its
    // attempt has ended must not stop the next one.
    const quint64 attempt = m_attempt;
    QMetaObject::invokeMethod(
        m_process,
        [this, attempt] {
            if (attempt == m_attempt)
                m_process->kill();
        },
        Qt::QueuedConnection);
}

void AsyncTask::readStandardOutput()
{
}

void AsyncTask::readAllStandardError()
{
}

bool AsyncTask::hasProcess() const
{
    QMutexLocker locker(&m_mutex);
    return m_process != nullptr;
}

QByteArray AsyncTask::takeOutput()
{
    QMutexLocker locker(&m_mutex);
    return std::exchange(m_output, QByteArray());
}

bool AsyncTask::canReadOutputLine() const
{
    QMutexLocker locker(&m_mutex);
    return m_output.contains('\n') || (m_outputClosed && !m_output.isEmpty());
}

QByteArray AsyncTask::readOutputLine()
{
    QMutexLocker locker(&m_mutex);
    const qsizetype newline = m_output.indexOf('\n');
    if (newline < 0)
        return m_outputClosed ? std::exchange(m_output, QByteArray()) : QByteArray();
    const QByteArray line = m_output.left(newline + 1);
    m_output.remove(0, newline + 1);
    return line;
}

QString AsyncTask::standardErrorText() const
{
    if (!m_process->isOpen() || m_process->processChannelMode() == QProcess::MergedChannels)
        return QString();
    return QString::fromUtf8(m_process->readAllStandardError());
}

void AsyncTask::run()
{
    if (!m_process)
        makeProcess();
    m_process->setProgram(m_program);
    m_process->setArguments(m_arguments);
    m_process->setReadChannel(QProcess::StandardOutput);
    if (m_outputIsParsed)
        Process::useUntranslatedOutput(*m_process);

    for (;;) {
        runAttempt();
        if (m_process->exitCode() == 0 || m_program != QLatin1String("rm"))
            break;
        const int left = m_retryCount--;
        if (left <= 0)
            break;
    }
    doResult();
}

void AsyncTask::makeProcess()
{
    auto *process = new QProcess; // a parent in another thread is not allowed
    connect(process, &QProcess::readyReadStandardOutput, process, [this] { collectOutput(); });
    connect(process, &QProcess::readyReadStandardError, process, [this] {
        QMetaObject::invokeMethod(this, &AsyncTask::readAllStandardError, Qt::QueuedConnection);
    });
    QMutexLocker locker(&m_mutex);
    m_process = process;
}

void AsyncTask::runAttempt()
{
    {
        QMutexLocker locker(&m_mutex);
        ++m_attempt;
        m_attemptRunning = true;
        m_outputClosed = false;
    }
    m_outputSeen = false;

    QEventLoop loop;
    connect(m_process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(m_process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(QIODevice::ReadWrite);
    if (m_process->state() != QProcess::NotRunning)
        loop.exec();
    collectOutput();

    {
        QMutexLocker locker(&m_mutex);
        m_attemptRunning = false;
        m_outputClosed = true;
    }
    // Before the result is handled the owner has taken every hand-over
    // already on its way and, once more, what is left unread: the rest of
    // an unfinished last line.
    if (m_outputSeen)
        QMetaObject::invokeMethod(this, [this] { handOverRest(); }, Qt::BlockingQueuedConnection);
}

// On the task's thread: moves what the program wrote into the buffer and
// tells the owner, unless a hand-over is already on its way.
void AsyncTask::collectOutput()
{
    if (!m_process->isOpen())
        return;
    const QByteArray chunk = m_process->readAllStandardOutput();
    if (chunk.isEmpty())
        return;
    m_outputSeen = true;
    {
        QMutexLocker locker(&m_mutex);
        m_output.append(chunk);
    }
    if (!m_handOverQueued.exchange(true))
        QMetaObject::invokeMethod(this, [this] { handOverOutput(); }, Qt::QueuedConnection);
}

// On the owner's thread.
void AsyncTask::handOverOutput()
{
    m_handOverQueued = false;
    readStandardOutput();
}

// On the owner's thread, after the program has ended.
void AsyncTask::handOverRest()
{
    bool unread = false;
    {
        QMutexLocker locker(&m_mutex);
        unread = !m_output.isEmpty();
    }
    if (unread)
        readStandardOutput();
}
