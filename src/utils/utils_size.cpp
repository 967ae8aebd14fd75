// Size calculations and JSON file readers.

#include "utils.h"

#include "process.h"
#include "sysroot.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The V20 backup record: partition UUID -> creation time -> backup directory.
const QString BackupRecordFile = QStringLiteral("/recovery/backup/savePath.json");

// The first field of a "size<TAB>path" line of du, as an unsigned number
// (0 when it is none).
quint64 duLineSize(const QStringList &fields)
{
    return fields.constFirst().trimmed().toULongLong();
}

// The recorded backup directories that exist and do not lie on removable
// media (below /media/), in record order.
QStringList localSystemBackupDirs()
{
    QStringList dirs;
    const QJsonObject record = Utils::readJsonObjectFile(SysRoot::path(BackupRecordFile));
    for (auto partition = record.begin(); partition != record.end(); ++partition) {
        const QJsonObject backups = partition.value().toObject();
        for (auto backup = backups.begin(); backup != backups.end(); ++backup) {
            const QString path = backup.value().toString();
            if (path.startsWith(QLatin1String("/media/")))
                continue;
            if (QFileInfo(path).isDir())
                dirs.append(path);
            else
                qWarning() << "getAllSystemBackupSize not exist backupFilePath:" << path;
        }
    }
    return dirs;
}

} // namespace

bool Utils::calculateDirSize(const QString &dir, const QStringList &excludePatterns, quint64 &totalSizeBytes,
                             QString &error, bool flag)
{
    Q_UNUSED(flag)
    totalSizeBytes = 0;
    QStringList args{QStringLiteral("-sk"), dir};
    for (const QString &pattern : excludePatterns)
        args.append(QStringLiteral("--exclude=%1").arg(pattern));

    // du exits non-zero when it could not read part of the tree, yet still
    // prints a total; that total is too small to plan a backup with.
    QString out;
    if (!Process::spawnCmd(QStringLiteral("du"), args, out, error))
        return false;

    const QStringList lines = out.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 2)
            continue;
        totalSizeBytes = duLineSize(fields) * 1024;
        qInfo() << "totalSizeBytes: " << totalSizeBytes << ", du " << args;
        return true;
    }
    return false;
}

bool Utils::getAllSystemBackupSize(quint64 &totalBytes, QString &error)
{
    totalBytes = 0;
    const QStringList dirs = localSystemBackupDirs();
    if (dirs.isEmpty())
        return true;

    // The directories come from a file: "--" keeps one that begins with "-"
    // from being read as an option.
    const QStringList args = QStringList{QStringLiteral("du"), QStringLiteral("-sb"), QStringLiteral("--")} + dirs;
    QString out;
    if (!Process::spawnCmd(QStringLiteral("sudo"), args, out, error)) {
        qWarning() << "getAllSystemBackupSize spawnCmd failed, error:" << error << ", out: " << out;
        return false;
    }

    const QStringList lines = out.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 2)
            totalBytes += duLineSize(fields);
    }
    return true;
}

quint64 Utils::getAllSystemBackupSize()
{
    quint64 totalBytes = 0;
    QString error;
    return getAllSystemBackupSize(totalBytes, error) ? totalBytes : 0;
}

int Utils::usagePercent(quint64 usedBytes, quint64 totalBytes)
{
    if (totalBytes == 0)
        return 0;
    if (usedBytes >= totalBytes)
        return 100;
    // The product needs up to 71 bits; the compilers of every 64-bit target
    // the program is built for have a 128-bit integer. Below the total the
    // share is at most 99.
    return int(static_cast<unsigned __int128>(usedBytes) * 100 / totalBytes);
}

QJsonObject Utils::readJsonObjectFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (document.isNull() || parseError.error != QJsonParseError::NoError || !document.isObject())
        return QJsonObject();
    return document.object();
}

bool Utils::readJsonDocumentFile(const QString &path, QJsonDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError parseError;
    document = QJsonDocument::fromJson(bytes, &parseError);
    return parseError.error == QJsonParseError::NoError;
}
