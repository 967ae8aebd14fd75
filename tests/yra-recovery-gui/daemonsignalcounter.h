#pragma once

#include <QObject>
#include <QString>

/// Counts the daemon's signals as this process receives them.
class DaemonSignalCounter : public QObject
{
    Q_OBJECT

public:
    int received = 0;

public Q_SLOTS:
    void count(const QString &payload)
    {
        Q_UNUSED(payload)
        ++received;
    }
};
