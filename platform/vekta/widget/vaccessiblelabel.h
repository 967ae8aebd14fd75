#pragma once

#include "vaccessibletextwidget.h"

namespace Vekta {
namespace Widget {

/// A label: static text with its text shown as plain text, a graphic when
/// it shows only a picture, an animation when it shows a movie.
class VAccessibleLabel : public VAccessibleTextWidget
{
public:
    explicit VAccessibleLabel(QWidget *label);

    QAccessible::Role role() const override;
    QString shownText() const override;
};

} // namespace Widget
} // namespace Vekta
