/*
 * Serialises the twelve directory sizes through one table of key and pointer-to-member pairs.
 * toJson and fromJson therefore visit the same keys, and a new directory needs only one table row.
 */
#include "ghostdirsizeinfo.h"

#include "ghostjson.h"

using namespace GhostJson;

namespace {

// Each directory's key and its field, in the record's order.
struct Directory
{
    const char *key;
    quint64 GhostDirSizeInfo::*field;
};

// A struct field without a row here is left out of both JSON directions.
const Directory Directories[] = {
    {"/", &GhostDirSizeInfo::rootDirSize},
    {"/rootb", &GhostDirSizeInfo::rootbDirSize},
    {"/boot/efi", &GhostDirSizeInfo::bootEfiDirSize},
    {"/root", &GhostDirSizeInfo::rootHomeDirSize},
    {"/home", &GhostDirSizeInfo::homeDirSize},
    {"/opt", &GhostDirSizeInfo::optDirSize},
    {"/var", &GhostDirSizeInfo::varDirSize},
    {"/tmp", &GhostDirSizeInfo::tmpDirSize},
    {"/boot", &GhostDirSizeInfo::bootDirSize},
    {"/srv", &GhostDirSizeInfo::srvDirSize},
    {"/usr/local", &GhostDirSizeInfo::usrLocalDirSize},
    {"/persistent", &GhostDirSizeInfo::persistentDirSize},
};

} // namespace

QJsonObject GhostDirSizeInfo::toJson() const
{
    QJsonObject object;
    // QJsonObject keeps its keys in its own sorted order, not in the order of this table.
    for (const Directory &directory : Directories)
        object.insert(QLatin1String(directory.key), sizeValue(this->*directory.field));
    return object;
}

void GhostDirSizeInfo::fromJson(const QJsonObject &object)
{
    for (const Directory &directory : Directories)
        this->*directory.field = readSize(object, QLatin1String(directory.key));
}
