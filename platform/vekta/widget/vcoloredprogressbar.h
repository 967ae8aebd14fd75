#pragma once

#include <QBrush>
#include <QMap>
#include <QProgressBar>

namespace Vekta {
namespace Widget {

/**
 * A progress bar whose filled part changes colour with the value: it is
 * painted with the brush of the highest threshold not above the value
 * (thresholds 0 green and 50 red: green at 49, red at 50). Below every
 * threshold, or without any, it uses the palette's highlight.
 */
class VColoredProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit VColoredProgressBar(QWidget *parent = nullptr);

    void addThreshold(int threshold, const QBrush &brush);
    void removeThreshold(int threshold);
    QList<int> thresholds() const;

    /// The brush that the filled part has at @p value.
    QBrush brushForValue(int value) const;

protected:
    void initStyleOption(QStyleOptionProgressBar *option) const override;

private:
    QMap<int, QBrush> m_thresholds;
};

} // namespace Widget
} // namespace Vekta
