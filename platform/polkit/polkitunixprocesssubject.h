#pragma once

#include <QtGlobal>

namespace Polkit {

/**
 * The subject of an authorisation check: a process of this machine, named by
 * its id. The polkit client library adds the process's start time and owner
 * when the check is made, so that a recycled process id cannot pass for it.
 */
class UnixProcessSubject
{
public:
    explicit UnixProcessSubject(qint64 pid);

    qint64 pid() const;

private:
    qint64 m_pid;
};

} // namespace Polkit
