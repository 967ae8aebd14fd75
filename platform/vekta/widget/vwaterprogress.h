#pragma once

#include <QWidget>

namespace Vekta {
namespace Widget {

class VAnimationTicker;

/**
 * A round progress indicator: a circle filled from the bottom up to the
 * value (0 to 100), with a moving wave while started and the percentage in
 * the middle while the text is visible.
 */
class VWaterProgress : public QWidget
{
    Q_OBJECT

public:
    explicit VWaterProgress(QWidget *parent = nullptr);

    void setValue(int value);
    int value() const;
    void setTextVisible(bool visible);
    bool isTextVisible() const;

    void start();
    void stop();
    bool isPlaying() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VAnimationTicker *m_ticker;
    int m_value = 0;
    bool m_textVisible = true;
    qreal m_phase = 0;
};

} // namespace Widget
} // namespace Vekta
