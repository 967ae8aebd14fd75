#pragma once

#include <QTextEdit>

namespace Vekta {
namespace Widget {

/// A QTextEdit in the toolkit's look.
class VTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit VTextEdit(QWidget *parent = nullptr);
};

} // namespace Widget
} // namespace Vekta
