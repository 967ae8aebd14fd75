#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Vekta {
namespace Core {

/**
 * Where log messages go. The Logger calls append() for every message, one
 * call at a time, from whichever thread logged it.
 */
class AbstractAppender
{
public:
    virtual ~AbstractAppender() = default;

    virtual void append(const QDateTime &time, QtMsgType type, const QMessageLogContext &context,
                        const QString &message) = 0;
};

} // namespace Core
} // namespace Vekta
