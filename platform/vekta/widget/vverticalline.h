#pragma once

#include <QFrame>

namespace Vekta {
namespace Widget {

/**
 * A one-pixel vertical separator. With auto-fill on it shows its palette's
 * Window colour (so the program can colour it per theme); otherwise it
 * draws a faint line in the text colour.
 */
class VVerticalLine : public QFrame
{
    Q_OBJECT

public:
    explicit VVerticalLine(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Widget
} // namespace Vekta
