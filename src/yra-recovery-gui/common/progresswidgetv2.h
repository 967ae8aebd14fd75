#pragma once

#include "progresslabels.h"

#include <QWidget>

class QProgressBar;
class QVBoxLayout;

/**
 * The progress page of the running window's modules: the module's icon, a
 * title with the percentage beside it, a thin bar, a subtitle with the
 * remaining time and a red warning. The module feeds it from the daemon's
 * reports; the page is reused for every later operation.
 */
class ProgressWidgetV2 : public QWidget
{
    Q_OBJECT

public:
    ProgressWidgetV2(const QString &mainTitle, const QString &subTitle, const QString &warning,
                     QWidget *parent = nullptr);

    void setMainTitle(const QString &text);
    void setSubTitle(const QString &text);
    void setWarning(const QString &text);
    void setRemainTime(int seconds);
    /// Shown at its own size.
    void setIcon(const QPixmap &pixmap);
    /// The bar's value and "<value>%" beside the title.
    void setProgress(int value);

private:
    void initLayout();

    Vekta::Widget::VLabel *m_icon;
    QProgressBar *m_progressBar;
    ProgressLabels m_labels;
    Vekta::Widget::VLabel *m_percent;
    QVBoxLayout *m_layout = nullptr;
};
