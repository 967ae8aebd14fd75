#include "appversion.h"

#include "process.h"

#include <QDebug>
#include <QStringList>

#include <tuple>

namespace {

const QString MajorKey = QStringLiteral("major");
const QString MinorKey = QStringLiteral("minor");
const QString PatchKey = QStringLiteral("patch");
const QString BuildKey = QStringLiteral("build");
const QString UpdateKey = QStringLiteral("update");

// Sets @p part from a decimal text; a text that is no int leaves it alone.
void readPart(const QString &text, int &part)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        part = value;
}

// The text before the first @p separator (all of it without one), and the
// rest after the separator (unchanged without one).
QString takeLeading(QString &version, QChar separator)
{
    const int at = version.indexOf(separator);
    if (at < 0)
        return version;
    const QString leading = version.left(at);
    version = version.mid(at + 1);
    return leading;
}

// The index of the first "." of @p text, or failing that its first "+".
int patchSeparator(const QString &text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot >= 0 ? dot : text.indexOf(QLatin1Char('+'));
}

// Reads "major.minor.patch[.+]build[+u<update>]" as far as it goes.
void readVersionText(QString version, AppVersion &result)
{
    readPart(takeLeading(version, QLatin1Char('.')), result.major);
    readPart(takeLeading(version, QLatin1Char('.')), result.minor);

    const int separator = patchSeparator(version);
    if (separator < 0) {
        readPart(version, result.patch);
        return;
    }
    readPart(version.left(separator), result.patch);
    version = version.mid(separator + 1);

    const int buildEnd = patchSeparator(version);
    readPart(buildEnd < 0 ? version : version.left(buildEnd), result.build);

    const int u = version.indexOf(QLatin1Char('u'));
    if (u >= 0)
        readPart(version.mid(u + 1), result.update);
}

} // namespace

QJsonObject AppVersion::toJson() const
{
    return {
        {MajorKey, major},
        {MinorKey, minor},
        {PatchKey, patch},
        {BuildKey, build},
        {UpdateKey, update},
    };
}

void AppVersion::fromJson(const QJsonObject &object)
{
    major = object.value(MajorKey).toInt(-1);
    minor = object.value(MinorKey).toInt(-1);
    patch = object.value(PatchKey).toInt(-1);
    build = object.value(BuildKey).toInt(-1);
    update = object.value(UpdateKey).toInt(-1);
}

bool AppVersion::operator<(const AppVersion &other) const
{
    return std::tie(major, minor, patch, build, update)
        < std::tie(other.major, other.minor, other.patch, other.build, other.update);
}

AppVersion AppVersion::getAppVersion()
{
    AppVersion result;
    QString out;
    QString err;
    if (!Process::spawnCmd(QStringLiteral("yra-recovery-tool"), {QStringLiteral("--version")}, out, err)) {
        qWarning().noquote() << "getAppVersion failed, err =" << err;
        return result;
    }

    // The tool answers with its name, a blank and its version.
    const QStringList words = out.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() >= 2)
        readVersionText(words.at(1), result);
    return result;
}
