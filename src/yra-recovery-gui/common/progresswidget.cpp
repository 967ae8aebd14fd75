/*
 * Lays out the classic progress page from a water progress indicator and a ProgressLabels set,
 * then forwards every setter to one of them. start(), stop() and setValue() go to the indicator,
 * and the text setters go to the labels. The labels are built without a parent inside m_labels and
 * become children of the page when initLayout() adds them.
 */
#include "progresswidget.h"

#include "vlabel.h"
#include "vwaterprogress.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Widget::VWaterProgress;

ProgressWidget::ProgressWidget(const QString &mainTitle, const QString &subTitle, const QString &warning,
                               QWidget *parent)
    : QWidget(parent)
    , m_waterProgress(new VWaterProgress(this))
    , m_labels(QStringLiteral("ProgressWidget"), mainTitle, subTitle, warning)
{
    setAccessibleName(QStringLiteral("ProgressWidget"));
    m_waterProgress->setAccessibleName(QStringLiteral("ProgressWidget_VWaterProgress"));
    m_waterProgress->setValue(0);
    m_waterProgress->setTextVisible(true);
    m_waterProgress->setFixedSize(98, 98);
    // initLayout() uses both the indicator and the labels, which the initialiser list has already
    // built.
    initLayout();
}

void ProgressWidget::initLayout()
{
    auto *layout = new QVBoxLayout(this);
    // The 138-pixel top margin places the indicator, and the stretch before the warning pushes it
    // to the bottom of the page.
    layout->setContentsMargins(0, 138, 0, 10);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_waterProgress);
    layout->setAlignment(m_waterProgress, Qt::AlignHCenter);
    layout->addSpacing(25);
    layout->addWidget(m_labels.mainTitle);
    layout->addSpacing(20);
    layout->addLayout(m_labels.makeTimeRow());
    layout->addStretch();
    layout->addWidget(m_labels.warning);
}

void ProgressWidget::start()
{
    m_waterProgress->start();
}

void ProgressWidget::stop()
{
    m_waterProgress->stop();
}

void ProgressWidget::setValue(int value)
{
    m_waterProgress->setValue(value);
}

void ProgressWidget::setMainTitle(const QString &text)
{
    m_labels.setMainTitle(text);
}

void ProgressWidget::setSubTitle(const QString &text)
{
    m_labels.setSubTitle(text);
}

void ProgressWidget::setWarning(const QString &text)
{
    m_labels.setWarning(text);
}

void ProgressWidget::setRemainTime(int seconds)
{
    m_labels.setRemainTime(seconds);
}
