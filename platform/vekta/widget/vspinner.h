#pragma once

#include <QWidget>

namespace Vekta {
namespace Widget {

class VAnimationTicker;

/// A busy indicator: an arc turning in the highlight colour between start() and stop().
class VSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit VSpinner(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isPlaying() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VAnimationTicker *m_ticker;
    int m_angle = 0;
};

} // namespace Widget
} // namespace Vekta
