#pragma once

#include "udevforrun.h"

#include <QString>

#include <memory>

/**
 * A real ext4 file system of the test's own, mounted for the life of the
 * object: an image file in @p dir, formatted with a UUID made for it,
 * attached to a free loop device, announced to udev (so that lsblk lists
 * its UUID) and mounted on "<dir>/mnt". The object unmounts and detaches it
 * in every case, also when a test fails half way. Nothing else is
 * formatted, attached or mounted. Root only.
 *
 *   QString whyNot;
 *   const auto volume = LoopVolume::make(dir.path(), whyNot);
 *   if (!volume) QSKIP(qPrintable(whyNot));
 */
class LoopVolume
{
public:
    /// The mounted volume, or null with the reason in @p whyNot.
    static std::unique_ptr<LoopVolume> make(const QString &dir, QString &whyNot);
    ~LoopVolume();

    LoopVolume(const LoopVolume &) = delete;
    LoopVolume &operator=(const LoopVolume &) = delete;

    QString device() const;
    QString mountPoint() const;
    QString uuid() const;

private:
    LoopVolume() = default;
    QString setUp(const QString &dir);

    std::unique_ptr<UdevForRun> m_udev;
    QString m_image;
    QString m_device;
    QString m_mountPoint;
    QString m_uuid;
    bool m_mounted = false;
};
