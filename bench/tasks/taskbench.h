#pragma once

// Pieces shared by the worker-task benchmarks: timing a task against the
// bare program, the median, and an owner thread kept busy.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace TaskBench {

inline qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

/// Milliseconds from @p start until @p task's thread has finished, with the
/// owner's event loop running meanwhile.
inline qint64 timeTask(QThread &task, const std::function<bool()> &start)
{
    QEventLoop loop;
    QObject::connect(&task, &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    if (!start())
        qFatal("the task did not start");
    loop.exec();
    const qint64 elapsed = clock.elapsed();
    task.wait();
    return elapsed;
}

/// Milliseconds of the bare program with its standard output piped to cat,
/// whose own output is dropped (read by nobody, it would fill its pipe and
/// stall a chatty program).
inline qint64 timeBare(const QString &program, const QStringList &arguments)
{
    QProcess source;
    QProcess cat;
    source.setStandardOutputProcess(&cat);
    source.setStandardInputFile(QProcess::nullDevice());
    cat.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    source.start(program, arguments);
    cat.start(QStringLiteral("cat"), {});
    if (!source.waitForFinished(-1) || !cat.waitForFinished(-1) || source.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), source.readAllStandardError().constData());
    return clock.elapsed();
}

/// Keeps the owner's thread busy for 20 ms of every 25 ms while it lives,
/// like a window that redraws heavily.
class BusyOwner
{
public:
    BusyOwner()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QElapsedTimer spin;
            spin.start();
            while (spin.elapsed() < 20) {
            }
        });
        m_timer.start(25);
    }

private:
    QTimer m_timer;
};

/// One line of the report: the medians and their ratio.
inline void report(QTextStream &out, const QString &what, const QList<qint64> &task, const QList<qint64> &bare)
{
    const qint64 t = median(task);
    const qint64 b = median(bare);
    out << what.leftJustified(48) << " task " << QString::number(t).rightJustified(7) << " ms   bare "
        << QString::number(b).rightJustified(7) << " ms   ratio "
        << QString::number(b > 0 ? double(t) / double(b) : 0.0, 'f', 3) << Qt::endl;
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

/// @p count small files of distinct content, 200 to a directory.
inline void makeSmallFiles(const QString &root, int count, int size)
{
    for (int i = 0; i < count; ++i) {
        const QString dir = QStringLiteral("%1/d%2").arg(root).arg(i / 200);
        if (i % 200 == 0)
            QDir().mkpath(dir);
        QByteArray content = QByteArray::number(i).repeated(size / 4 + 1).left(size);
        writeFile(QStringLiteral("%1/f%2").arg(dir).arg(i), content);
    }
}

/// A file of @p mebibytes of random data.
inline void makeRandomFile(const QString &path, int mebibytes)
{
    QFile random(QStringLiteral("/dev/urandom"));
    QFile file(path);
    if (!random.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.open(QIODevice::WriteOnly))
        qFatal("cannot make %s", qPrintable(path));
    for (int i = 0; i < mebibytes; ++i)
        file.write(random.read(1 << 20));
}

inline int runsFromArguments(int fallback)
{
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : fallback;
}

} // namespace TaskBench
