/*
 * Stores the process id unchecked; the authority rejects out-of-range ids.
 */
#include "polkitunixprocesssubject.h"

namespace Polkit {

UnixProcessSubject::UnixProcessSubject(qint64 pid)
    : m_pid(pid)
{
}

qint64 UnixProcessSubject::pid() const
{
    return m_pid;
}

} // namespace Polkit
