#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace Vekta {
namespace Widget {
class VLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The widgets that both result pages show: the result icon and sentence,
 * the red error line, the optional intro paragraph and view button, and the
 * main button. The labels are made without parent; the page's layout
 * adopts them.
 */
class ResultParts
{
public:
    /// Accessible names are @p pageName, "_" and the element.
    explicit ResultParts(const QString &pageName);

    /// Lays the parts out on @p page, top to bottom: an optional stretch,
    /// icon and sentence (centred), spacing 20, error line, intro, a
    /// stretch, view and main button (centred), an optional spacing.
    void layOut(QWidget *page, const QMargins &margins, bool stretchAbove, int spacingBelow);

    /// Puts the success or failure picture, at @p size, in the icon and
    /// shows the icon unless @p hideIcon.
    void setIcon(const QString &path, const QSize &size, bool hideIcon);
    /// Sets the sentence, the error line and the main button's text; a
    /// non-empty @p errorMsg is also logged after @p logLabel.
    void setTexts(const QString &resultText, const QString &errorMsg, const QString &buttonText,
                  const char *logLabel);
    void setViewButton(bool visible, const QString &text, const QString &styleSheet);
    void setIntroLabel(bool visible, const QString &text, const QString &styleSheet);

    Vekta::Widget::VLabel *const resultIcon;
    Vekta::Widget::VLabel *const resultText;
    Vekta::Widget::VLabel *const errorMsg;
    Vekta::Widget::VLabel *const introLabel;
    QPushButton *const viewButton;
    QPushButton *const mainButton;
};
