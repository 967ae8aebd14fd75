#include "vprogressbar.h"

namespace Vekta {
namespace Widget {

VProgressBar::VProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
}

} // namespace Widget
} // namespace Vekta
