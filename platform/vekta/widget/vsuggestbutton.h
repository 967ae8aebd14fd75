#pragma once

#include <QPushButton>

namespace Vekta {
namespace Widget {

/// The button of the suggested next step: filled with the highlight colour.
class VSuggestButton : public QPushButton
{
    Q_OBJECT

public:
    explicit VSuggestButton(QWidget *parent = nullptr);
    explicit VSuggestButton(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Widget
} // namespace Vekta
