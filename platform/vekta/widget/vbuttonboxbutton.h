#pragma once

#include <QToolButton>

namespace Vekta {
namespace Widget {

/// One segment of a VButtonBox: a checkable text button.
class VButtonBoxButton : public QToolButton
{
    Q_OBJECT

public:
    explicit VButtonBoxButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Widget
} // namespace Vekta
