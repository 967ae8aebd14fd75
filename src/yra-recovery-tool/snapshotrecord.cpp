#include "snapshotrecord.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opening a FIFO would wait for a writer and opening a device can act on it,
// so the type is checked before the file is opened, without following a
// symbolic link, and checked again on what was opened.
int openRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0) {
        if (errno != ENOENT)
            qWarning() << "SnapshotRecord: cannot read" << path << ":" << strerror(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        qWarning() << "SnapshotRecord: skipped, not a regular file:" << path;
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        qWarning() << "SnapshotRecord: cannot open" << path << ":" << strerror(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        qWarning() << "SnapshotRecord: skipped, not a regular file:" << path;
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool SnapshotRecord::read(const QString &path, QByteArray &content)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return false;
    QFile file;
    // Read as bytes: the bound is on the file as it lies on the medium, and
    // a text-mode read would count it without its carriage returns.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        qWarning() << "SnapshotRecord: cannot read" << path << ":" << file.errorString();
        return false;
    }
    // The size is judged by what is read, not by what the file claimed
    // when it was opened.
    content = file.read(MaxSize + 1);
    if (content.size() > MaxSize) {
        qWarning() << "SnapshotRecord: skipped, larger than" << MaxSize << "bytes:" << path;
        content.clear();
        return false;
    }
    return true;
}
