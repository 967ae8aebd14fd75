#pragma once

#include "systembackupscene.h"

#include <QJsonArray>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>

/**
 * Answers the modal dialogs of the running window as a user would: the file
 * dialog selects the entries it is given, one selection per opening; every
 * message dialog is read and closed.
 *
 *   DialogHand hand;
 *   hand.choose(home, {"Documents", "notes.txt"});
 *   scene.click(scene.button("yra_ImmuDataBackupWidget_addIconButton"));
 *   QCOMPARE(hand.messages, QStringList{...});
 */
class DialogHand : public QObject
{
public:
    DialogHand();

    /// The next file dialog selects @p names in @p dir and is accepted;
    /// without names it is cancelled.
    void choose(const QString &dir, const QStringList &names);

    /// "<accessible name>: <message>" of each message dialog shown.
    QStringList messages;

private:
    void tick();

    QList<QPair<QString, QStringList>> m_choices;
    QTimer m_timer;
};

namespace DataScene {

/// The ordinary-user action granted as well as the administrator's.
bool grantDataActions(SystemBackupScene &scene);

/// The daemon's removable partitions: one disk "/dev/sdb" holding these
/// partitions (name, file system, uuid, data backup allowed).
QJsonObject removablePartitions(const QJsonArray &partitions);
QJsonObject partition(const QString &name, const QString &fsType, const QString &uuid, bool dataBackup);

/// The arguments of the last call of @p member the daemon recorded; empty
/// when there was none.
QJsonArray lastArgs(SystemBackupScene &scene, const QString &member);

QString json(const QJsonObject &object);

} // namespace DataScene
