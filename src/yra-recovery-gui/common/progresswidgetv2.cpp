/*
 * Lays out the running window's progress page as an icon, a title row with a percentage label, a
 * 0–100 bar, the time row and the warning. The text setters go to a ProgressLabels set.
 * setProgress() moves the bar and rewrites the percentage label. The percentage label and the
 * shared labels are built without a parent and are adopted by the page when initLayout() adds
 * them.
 */
#include "progresswidgetv2.h"

#include "vlabel.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

using Vekta::Widget::VLabel;

ProgressWidgetV2::ProgressWidgetV2(const QString &mainTitle, const QString &subTitle, const QString &warning,
                                   QWidget *parent)
    : QWidget(parent)
    , m_icon(new VLabel(this))
    , m_progressBar(new QProgressBar(this))
    , m_labels(QStringLiteral("ProgressWidgetV2"), mainTitle, subTitle, warning)
    , m_percent(new VLabel())
{
    setAccessibleName(QStringLiteral("ProgressWidgetV2"));
    // The fixed height of 600 stops the page from growing or shrinking when its texts change.
    setFixedHeight(600);
    m_icon->setFixedSize(149, 149);
    m_progressBar->setAccessibleName(QStringLiteral("ProgressWidgetV2_progressBar"));
    // The bar's range is 0 to 100, so setProgress() takes a percentage directly.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedSize(280, 8);
    initLayout();
}

void ProgressWidgetV2::initLayout()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 84, 0, 10);
    m_layout->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_layout->addSpacing(25);

    // The percentage label sits 10 pixels to the right of the main title, and the row is centred
    // as a whole.
    auto *titleRow = new QHBoxLayout;
    titleRow->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(m_labels.mainTitle);
    titleRow->addSpacing(10);
    titleRow->addWidget(m_percent);
    m_layout->addLayout(titleRow);
    m_layout->addSpacing(25);

    m_layout->addWidget(m_progressBar);
    m_layout->setAlignment(m_progressBar, Qt::AlignHCenter);
    m_layout->addSpacing(20);
    m_layout->addLayout(m_labels.makeTimeRow());
    m_layout->addStretch();
    m_layout->addWidget(m_labels.warning);
    // Unlike the classic page, a 50-pixel gap keeps the warning off the bottom edge.
    m_layout->addSpacing(50);
}

void ProgressWidgetV2::setMainTitle(const QString &text)
{
    m_labels.setMainTitle(text);
}

void ProgressWidgetV2::setSubTitle(const QString &text)
{
    m_labels.setSubTitle(text);
}

void ProgressWidgetV2::setWarning(const QString &text)
{
    m_labels.setWarning(text);
}

void ProgressWidgetV2::setRemainTime(int seconds)
{
    m_labels.setRemainTime(seconds);
}

void ProgressWidgetV2::setIcon(const QPixmap &pixmap)
{
    m_icon->setPixmap(pixmap);
}

void ProgressWidgetV2::setProgress(int value)
{
    // QProgressBar ignores a value outside 0–100, but the label still shows it, so 120 leaves the
    // bar unchanged and shows "120%".
    m_progressBar->setValue(value);
    m_percent->setText(QStringLiteral("%1%").arg(value));
}
