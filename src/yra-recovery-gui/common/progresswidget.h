#pragma once

#include "progresslabels.h"

#include <QWidget>

namespace Vekta {
namespace Widget {
class VWaterProgress;
} // namespace Widget
} // namespace Vekta

/**
 * The progress page of the classic window's modules: an animated water
 * progress with its percentage, a title, a subtitle with the remaining time
 * and a red warning. The module feeds it from the daemon's reports.
 */
class ProgressWidget : public QWidget
{
    Q_OBJECT

public:
    ProgressWidget(const QString &mainTitle, const QString &subTitle, const QString &warning,
                   QWidget *parent = nullptr);

    void start();
    void stop();
    void setValue(int value);
    void setMainTitle(const QString &text);
    void setSubTitle(const QString &text);
    void setWarning(const QString &text);
    void setRemainTime(int seconds);

private:
    void initLayout();

    Vekta::Widget::VWaterProgress *m_waterProgress;
    ProgressLabels m_labels;
};
