#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>

/**
 * Answers the modal dialogs of a window as a user would: the file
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
