#pragma once

#include <QComboBox>

namespace Vekta {
namespace Widget {

/// A QComboBox in the toolkit's look.
class VComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit VComboBox(QWidget *parent = nullptr);
};

} // namespace Widget
} // namespace Vekta
