#pragma once

#include <QByteArrayList>
#include <QDBusError>
#include <QObject>
#include <QVariantMap>

/**
 * One block device of the disk service UDisks2: its UUID and, when it holds
 * a file system, its mount points, mounting and unmounting. Properties are
 * read from the service at every call, so they are always current.
 */
class VBlockDevice : public QObject
{
    Q_OBJECT

public:
    static const QString ServiceName;

    explicit VBlockDevice(const QString &path, QObject *parent = nullptr);

    QString path() const;

    /// The file system's UUID ("IdUUID"); empty when there is none.
    QString idUUID() const;
    /// The file system's mount points, without the terminating NUL bytes the
    /// service sends.
    QByteArrayList mountPoints() const;

    /**
     * Mounts the file system and returns where. On failure the text is the
     * service's error name and message ("org.freedesktop.UDisks2.Error.
     * AlreadyMounted: ..."): never empty, and always with a blank, so that
     * it cannot pass for a mount path.
     */
    QString mount(const QVariantMap &options);
    void unmount(const QVariantMap &options);

    /// Recorded only: properties are read fresh at every call anyway.
    void setWatchChanges(bool watch);
    bool watchChanges() const;

    /// The error of the last call, if it failed.
    QDBusError lastError() const;

private:
    QVariant property(const QString &interface, const QString &name) const;
    QDBusMessage callFilesystem(const QString &method, const QVariantMap &options);

    QString m_path;
    bool m_watchChanges = false;
    mutable QDBusError m_lastError;
};
