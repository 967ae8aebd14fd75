#include "vtextedit.h"

namespace Vekta {
namespace Widget {

VTextEdit::VTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

} // namespace Widget
} // namespace Vekta
