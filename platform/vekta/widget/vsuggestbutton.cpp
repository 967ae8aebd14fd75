#include "vsuggestbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace Vekta {
namespace Widget {

VSuggestButton::VSuggestButton(QWidget *parent)
    : QPushButton(parent)
{
}

VSuggestButton::VSuggestButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void VSuggestButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The highlight colours take the place of the button colours, for the
    // current theme at every paint; disabled, it looks like any button.
    if (isEnabled()) {
        option.palette.setBrush(QPalette::Button, option.palette.brush(QPalette::Highlight));
        option.palette.setBrush(QPalette::ButtonText,
                                option.palette.brush(QPalette::HighlightedText));
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace Widget
} // namespace Vekta
