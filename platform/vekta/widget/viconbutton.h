#pragma once

#include <QPushButton>
#include <QStyle>

namespace Vekta {
namespace Widget {

/**
 * A button that shows only an icon. An icon given as a standard pixmap is
 * taken from the current style and renewed when the style or the palette
 * changes.
 */
class VIconButton : public QPushButton
{
    Q_OBJECT

public:
    explicit VIconButton(QWidget *parent = nullptr);
    explicit VIconButton(QStyle::StandardPixmap iconType, QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    void setIcon(QStyle::StandardPixmap iconType);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void renewStandardIcon();

    bool m_hasStandardIcon = false;
    QStyle::StandardPixmap m_standardIcon = QStyle::SP_CustomBase;
};

} // namespace Widget
} // namespace Vekta
