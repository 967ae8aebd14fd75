/*
 * Formats each message with the inherited format and writes it to standard error in the local
 * encoding.
 */
#include "consoleappender.h"

#include <cstdio>

namespace Vekta {
namespace Core {

void ConsoleAppender::append(const QDateTime &time, QtMsgType type,
                             const QMessageLogContext &context, const QString &message)
{
    const QByteArray line = formattedString(time, type, context, message).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    // Flushed at once, so each line appears as it is logged.
    std::fflush(stderr);
}

} // namespace Core
} // namespace Vekta
