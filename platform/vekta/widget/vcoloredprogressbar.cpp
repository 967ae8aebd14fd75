#include "vcoloredprogressbar.h"

#include <QStyleOptionProgressBar>

namespace Vekta {
namespace Widget {

VColoredProgressBar::VColoredProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
}

void VColoredProgressBar::addThreshold(int threshold, const QBrush &brush)
{
    m_thresholds.insert(threshold, brush);
    update();
}

void VColoredProgressBar::removeThreshold(int threshold)
{
    if (m_thresholds.remove(threshold))
        update();
}

QList<int> VColoredProgressBar::thresholds() const
{
    return m_thresholds.keys();
}

QBrush VColoredProgressBar::brushForValue(int value) const
{
    // upperBound gives the first threshold above the value; the one before
    // it is the highest not above.
    auto it = m_thresholds.upperBound(value);
    if (it == m_thresholds.cbegin())
        return palette().brush(QPalette::Highlight);
    return std::prev(it).value();
}

void VColoredProgressBar::initStyleOption(QStyleOptionProgressBar *option) const
{
    QProgressBar::initStyleOption(option);
    option->palette.setBrush(QPalette::Highlight, brushForValue(value()));
}

} // namespace Widget
} // namespace Vekta
