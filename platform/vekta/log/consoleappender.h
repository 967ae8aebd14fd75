#pragma once

#include "abstractstringappender.h"

namespace Vekta {
namespace Core {

/// Writes each formatted message to standard error.
class ConsoleAppender : public AbstractStringAppender
{
public:
    ConsoleAppender() = default;

    void append(const QDateTime &time, QtMsgType type, const QMessageLogContext &context,
                const QString &message) override;
};

} // namespace Core
} // namespace Vekta
