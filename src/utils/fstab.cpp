/*
 * Parses a table file line by line into records and answers lookups by scanning the list in file
 * order, so the first matching entry wins. getUUID hands the source field to FstabSource, and the
 * UUID search, the system UUID list and isRootUUID all rely on it. isRootUUID is the only lookup
 * that reads a file itself.
 */
#include "fstab.h"

#include "fstabsource.h"
#include "sysroot.h"

#include <QFile>

namespace {

// The order of the early returns matters. A blank or whitespace-only line returns before its text
// is kept, so its line stays empty. A comment keeps its text but gets no fields.
QSharedPointer<FSTabInfo> parseLine(const QString &text)
{
    auto entry = QSharedPointer<FSTabInfo>::create();
    const QString trimmed = text.trimmed();
    entry->isComment = trimmed.startsWith(QLatin1Char('#'));
    entry->isEmpty = trimmed.isEmpty();
    if (entry->isEmpty)
        return entry;

    entry->line = text;
    if (entry->isComment)
        return entry;

    // Only a line of exactly six fields is taken; anything else (a missing
    // field, a trailing comment) keeps the defaults.
    QString fieldText = text;
    // Tabs become spaces so that both separators split, and SkipEmptyParts folds runs of them;
    // "UUID=x\t/  ext4 defaults 0 1" gives six fields.
    fieldText.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringList fields = fieldText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() == 6) {
        entry->device = fields.at(0);
        entry->mountPoint = fields.at(1);
        entry->type = fields.at(2);
        entry->options = fields.at(3);
        entry->dump = fields.at(4);
        entry->pass = fields.at(5);
    }
    return entry;
}

bool isMountEntry(const QSharedPointer<FSTabInfo> &entry)
{
    return !entry->isComment && !entry->isEmpty;
}

bool isBindMount(const QSharedPointer<FSTabInfo> &entry)
{
    // This is a substring test on the whole option text, so any option containing "bind", such as
    // rbind, counts too.
    return entry->options.contains(QLatin1String("bind"));
}

} // namespace

FSTabInfoList FSTab::getFSTabInfo(const QString &path)
{
    FSTabInfoList list;
    QFile file(path);
    // Text mode drops the carriage return of a CR LF line end.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;

    // Splitting on '\n' leaves an empty last piece after a closing line break, which becomes an
    // empty record.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines)
        list.append(parseLine(QString::fromUtf8(line)));
    return list;
}

void FSTab::getBindMountMap(const FSTabInfoList &list, QMap<QString, QString> &bindMap)
{
    bindMap.clear();
    for (const QSharedPointer<FSTabInfo> &entry : list) {
        // Comments, blank lines and malformed lines have empty options and never match. For
        // example, device /data/home mounted at /home maps /home to /data/home/.
        if (isBindMount(entry))
            bindMap.insert(entry->mountPoint, entry->device + QLatin1Char('/'));
    }
}

QString FSTab::getUUID(const QSharedPointer<FSTabInfo> &entry)
{
    return FstabSource::uuidOf(entry->device);
}

QSharedPointer<FSTabInfo> FSTab::findByMountPoint(const FSTabInfoList &list,
                                                  const QString &mountPoint)
{
    for (const QSharedPointer<FSTabInfo> &entry : list) {
        if (isMountEntry(entry) && entry->mountPoint == mountPoint)
            return entry;
    }
    return {};
}

QSharedPointer<FSTabInfo> FSTab::findByUUID(const FSTabInfoList &list, const QString &uuid)
{
    for (const QSharedPointer<FSTabInfo> &entry : list) {
        if (isMountEntry(entry) && getUUID(entry) == uuid)
            return entry;
    }
    return {};
}

bool FSTab::isSystemUUID(const QString &uuid, const FSTabInfoList &list)
{
    // An unfilled or non-UUID line has an empty UUID; it must not make an
    // empty question answer yes.
    return !uuid.isEmpty() && getSystemUUIDList(list).contains(uuid);
}

QStringList FSTab::getSystemUUIDList(const FSTabInfoList &list)
{
    QStringList uuids;
    for (const QSharedPointer<FSTabInfo> &entry : list) {
        if (!isMountEntry(entry) || isBindMount(entry))
            continue;
        // Bind entries are skipped before their UUID is taken. The contains check drops repeats
        // while keeping each UUID at its first position.
        const QString uuid = getUUID(entry);
        if (!uuid.isEmpty() && !uuids.contains(uuid))
            uuids.append(uuid);
    }
    return uuids;
}

bool FSTab::isRootUUID(const QString &uuid, const QString &rootDir)
{
    if (uuid.isEmpty())
        return false;
    // The table is read afresh at every call, and nothing is cached.
    const FSTabInfoList list = getFSTabInfo(SysRoot::path(rootDir + QStringLiteral("/etc/fstab")));
    const QSharedPointer<FSTabInfo> entry = findByUUID(list, uuid);
    // Null when no entry has the UUID; otherwise only the first entry with it decides.
    return entry && entry->mountPoint == QLatin1String("/");
}
