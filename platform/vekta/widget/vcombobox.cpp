#include "vcombobox.h"

namespace Vekta {
namespace Widget {

VComboBox::VComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

} // namespace Widget
} // namespace Vekta
