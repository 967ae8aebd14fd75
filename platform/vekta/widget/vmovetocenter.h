#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace Vekta {
namespace Widget {

/// Centres the top-level window @p w on its screen (the primary screen when
/// it has none yet), in the screen's available area.
void moveToCenter(QWidget *w);

/// Where @p w goes to be centred in @p area, with the size it has or, not
/// yet shown and sized, the size it will get.
QPoint centeredPosition(const QWidget *w, const QRect &area);

} // namespace Widget
} // namespace Vekta
