#pragma once

#include <QProgressBar>

namespace Vekta {
namespace Widget {

/// A QProgressBar in the toolkit's look: a rounded groove and fill.
class VProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit VProgressBar(QWidget *parent = nullptr);
};

} // namespace Widget
} // namespace Vekta
