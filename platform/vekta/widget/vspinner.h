#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace Vekta {
namespace Widget {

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
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateTimer();

    QBasicTimer m_timer;
    bool m_playing = false;
    int m_angle = 0;
};

} // namespace Widget
} // namespace Vekta
