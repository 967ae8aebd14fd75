#include "faketools.h"

#include <QDir>
#include <QFile>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("FakeTools: cannot write %s", qPrintable(path));
    file.write(content);
}

} // namespace

FakeTools::FakeTools()
    : m_oldPath(qgetenv("PATH"))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    QDir(m_dir.path()).mkpath(QStringLiteral("cases"));
    // Prepending keeps every other program reachable while names in bin shadow real tools of the
    // same name; the destructor puts the saved value back.
    qputenv("PATH", QFile::encodeName(binDir()) + ':' + m_oldPath);
}

FakeTools::~FakeTools()
{
    qputenv("PATH", m_oldPath);
}

QString FakeTools::binDir() const
{
    return m_dir.filePath(QStringLiteral("bin"));
}

void FakeTools::addTranslated(const QString &tool, const QString &argumentPattern, const QByteArray &out,
                              const QByteArray &translatedOut, int exitCode)
{
    add(tool, argumentPattern, out, exitCode);
    // Relies on add() having just set m_lastCaseDir to the case it created.
    writeFile(m_lastCaseDir + QStringLiteral("/translated"), translatedOut);
}

void FakeTools::add(const QString &tool, const QString &argumentPattern, const QByteArray &out,
                    int exitCode, const QByteArray &err)
{
    const QString link = binDir() + QLatin1Char('/') + tool;
    // QFile::link fails when the name already exists, so removing first lets a tool be added again
    // or turned from a hidden script back into a link.
    QFile::remove(link);
    QFile::link(QStringLiteral(YRA_FAKE_TOOL_SCRIPT), link);

    // The counter is shared by all tools and padded to four digits, so case 9 becomes 0009 and
    // sorts by name before 0010, keeping name order equal to the order of adding.
    const QString caseDir = m_dir.filePath(QStringLiteral("cases/%1/%2")
                                               .arg(tool)
                                               .arg(m_nextCase++, 4, 10, QLatin1Char('0')));
    QDir().mkpath(caseDir);
    writeFile(caseDir + QStringLiteral("/match"), argumentPattern.toUtf8());
    writeFile(caseDir + QStringLiteral("/out"), out);
    writeFile(caseDir + QStringLiteral("/err"), err);
    writeFile(caseDir + QStringLiteral("/rc"), QByteArray::number(exitCode));
    m_lastCaseDir = caseDir;
}

void FakeTools::remove(const QString &tool)
{
    QFile::remove(binDir() + QLatin1Char('/') + tool);
    QDir(m_dir.filePath(QStringLiteral("cases/") + tool)).removeRecursively();
}

void FakeTools::hide(const QString &tool)
{
    // remove() must come first: were bin/<tool> still a symbolic link, writing to it would
    // overwrite the shared fake-tool script itself.
    remove(tool);
    // A PATH search skips files it cannot execute, so the stand-in is a
    // script that fails as the shell does for a missing command.
    const QString path = binDir() + QLatin1Char('/') + tool;
    writeFile(path, "#!/bin/sh\necho \"$(basename \"$0\"): command not found\" >&2\nexit 127\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QList<QStringList> FakeTools::calls(const QString &tool) const
{
    QList<QStringList> result;
    QFile log(m_dir.filePath(QStringLiteral("calls.log")));
    if (!log.open(QIODevice::ReadOnly))
        return result;
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // Each logged line holds the tool name and its arguments separated by the 0x1f unit
        // separator, so blanks inside an argument survive; the empty piece after the last newline
        // matches no tool and is skipped.
        QStringList words = QString::fromUtf8(line).split(QChar(0x1f));
        if (words.first() != tool)
            continue;
        // A run without arguments leaves an empty list, which still counts as one call.
        words.removeFirst();
        result.append(words);
    }
    return result;
}

void FakeTools::clearCalls()
{
    QFile::remove(m_dir.filePath(QStringLiteral("calls.log")));
}
