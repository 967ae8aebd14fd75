/*
 * Builds the four labels that the progress pages share, names each one for accessibility after the
 * page, and styles them once in the constructor. A page places them through the public fields and
 * makeTimeRow(), then changes their texts through the setters. remainTimeText() turns a second
 * count into the text that setRemainTime() shows.
 */
#include "progresslabels.h"

#include "vlabel.h"
#include "widgetfont.h"

#include <QHBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// Returns the new label without a parent; the page's layout becomes its owner once the label is
// added.
VLabel *makeLabel(const QString &text, const QString &accessibleName)
{
    auto *label = new VLabel(text);
    label->setAccessibleName(accessibleName);
    return label;
}

} // namespace

ProgressLabels::ProgressLabels(const QString &pageName, const QString &mainTitleText,
                               const QString &subTitleText, const QString &warningText)
    : mainTitle(makeLabel(mainTitleText, pageName + QStringLiteral("_mainTitle")))
    , subTitle(makeLabel(subTitleText, pageName + QStringLiteral("_subTitle")))
    , remainTime(makeLabel(QString(), pageName + QStringLiteral("_remainTime")))
    , warning(makeLabel(warningText, pageName + QStringLiteral("_warning")))
{
    WidgetFont::apply(mainTitle, 14, QFont::Medium, VFontSizeManager::T5);
    mainTitle->setAlignment(Qt::AlignCenter);

    subTitle->setAlignment(Qt::AlignCenter);
    WidgetFont::apply(subTitle, 11, QFont::Normal, VFontSizeManager::T8);

    // The remaining time copies the subtitle's font, which is why the subtitle is styled first; it
    // then gets its own weight and the same T8 size binding.
    remainTime->setFont(subTitle->font());
    WidgetFont::setWeight(remainTime, QFont::Normal);
    VFontSizeManager::instance()->bind(remainTime, VFontSizeManager::T8);

    warning->setAlignment(Qt::AlignCenter);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("QLabel {color: #ff5736;}"));
    WidgetFont::apply(warning, 14, QFont::Medium, VFontSizeManager::T5);
}

// Each call builds a new row around the same two labels, and the caller adds it to a layout that
// then owns it.
QHBoxLayout *ProgressLabels::makeTimeRow() const
{
    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(subTitle);
    row->addSpacing(10);
    row->addWidget(remainTime);
    return row;
}

void ProgressLabels::setMainTitle(const QString &text)
{
    mainTitle->setText(text);
}

void ProgressLabels::setSubTitle(const QString &text)
{
    subTitle->setText(text);
}

void ProgressLabels::setWarning(const QString &text)
{
    warning->setText(text);
}

void ProgressLabels::setRemainTime(int seconds)
{
    remainTime->setText(remainTimeText(seconds));
}

QString ProgressLabels::remainTimeText(int seconds)
{
    // A negative estimate means that the daemon cannot tell yet.
    if (seconds < 0)
        return QStringLiteral("--:--:--");
    // For example, 3725 seconds gives hours 1, minutes (3725 % 3600) / 60 = 2 and rest 5, so the
    // text is "01:02:05". Hours are only padded, never cut, so 360000 gives "100:00:00".
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = (seconds % 3600) % 60;
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(hours, 2, 10, zero).arg(minutes, 2, 10, zero).arg(rest, 2, 10, zero);
}
