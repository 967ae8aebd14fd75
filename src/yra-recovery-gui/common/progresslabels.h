#pragma once

#include <QString>

class QHBoxLayout;

namespace Vekta {
namespace Widget {
class VLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The texts that both progress pages show: the main title, the subtitle
 * with the remaining time beside it and the red warning. The labels are
 * made without parent; the page's layout adopts them.
 */
class ProgressLabels
{
public:
    /// Accessible names are @p pageName, "_" and the element.
    ProgressLabels(const QString &pageName, const QString &mainTitle, const QString &subTitle,
                   const QString &warning);

    /// A centred row: subtitle, spacing 10, remaining time.
    QHBoxLayout *makeTimeRow() const;

    void setMainTitle(const QString &text);
    void setSubTitle(const QString &text);
    void setWarning(const QString &text);
    /// Shows @p seconds as hours, minutes and seconds, "hh:mm:ss".
    void setRemainTime(int seconds);

    /// "%1:%2:%3" with hours (at least two digits, not limited), minutes and
    /// seconds; "--:--:--" when the time is not known (negative).
    static QString remainTimeText(int seconds);

    Vekta::Widget::VLabel *const mainTitle;
    Vekta::Widget::VLabel *const subTitle;
    Vekta::Widget::VLabel *const remainTime;
    Vekta::Widget::VLabel *const warning;
};
