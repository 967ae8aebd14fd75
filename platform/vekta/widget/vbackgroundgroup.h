#pragma once

#include <QFrame>

class QLayout;

namespace Vekta {
namespace Widget {

/**
 * A group of rows on rounded backgrounds.
 *
 * Made around a layout, the group installs it as its own. While the widget
 * background is not used (setUseWidgetBackground(false)), the group paints
 * a background in its background role behind each widget of its layout:
 * the first and the last have rounded outer corners, so a column of rows
 * with a small item spacing reads as one rounded panel cut into rows. While
 * it is used (the default), each row paints its own background and the
 * group paints nothing.
 */
class VBackgroundGroup : public QFrame
{
    Q_OBJECT

public:
    explicit VBackgroundGroup(QLayout *layout = nullptr, QWidget *parent = nullptr);

    /// Space between the rows; also the wrapped layout's spacing.
    void setItemSpacing(int spacing);
    int itemSpacing() const;

    void setUseWidgetBackground(bool use);
    bool useWidgetBackground() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QRect> itemRects() const;

    int m_itemSpacing = 0;
    bool m_useWidgetBackground = true;
};

} // namespace Widget
} // namespace Vekta
