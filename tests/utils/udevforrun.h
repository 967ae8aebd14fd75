#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/**
 * A udev daemon for the life of the object, as a desktop has one: lsblk
 * takes UUIDs, labels and file-system types from udev's database. Where a
 * daemon already answers, that one is used and left alone; elsewhere (a
 * container) the object starts its own and, when destroyed, stops it and
 * removes the folders it made. Root only.
 *
 *   UdevForRun udev;
 *   if (!udev.isReady()) QSKIP(qPrintable(udev.whyNot()));
 *   udev.announce("/dev/loop3");   // the test's own device only
 */
class UdevForRun
{
public:
    UdevForRun();
    ~UdevForRun();

    UdevForRun(const UdevForRun &) = delete;
    UdevForRun &operator=(const UdevForRun &) = delete;

    bool isReady() const;
    QString whyNot() const;

    /// Has udev handle @p device as newly added and waits until it has.
    bool announce(const QString &device);
    /// Before @p device is given back: the daemon this object started
    /// forgets it (its database entry and links); a daemon of the machine
    /// keeps its own view. Waits until done.
    void forget(const QString &device);

private:
    bool answers() const;
    void stopOwnDaemon();

    QProcess m_daemon;
    bool m_ownDaemon = false;
    QStringList m_madeFolders;
    QString m_whyNot;
};
