/*
 * Builds the widgets shared by both result pages, with parentless labels and buttons named after
 * the page and styled once. layOut() puts them on a page, which then owns them. The setters change
 * the icon, the texts and the two optional parts. The pages call layOut() once and then the
 * setters for every result.
 */
#include "resultparts.h"

#include "utils.h"
#include "vfontsizemanager.h"
#include "vlabel.h"
#include "widgetfont.h"

#include <QDebug>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// Returns the same pointer, so a widget can be made and named within a single initialiser.
template <typename T>
T *named(T *widget, const QString &name)
{
    widget->setAccessibleName(name);
    return widget;
}

// Shows or hides @p widget; a non-empty @p text and @p styleSheet replace its own.
template <typename T>
void setOptional(T *widget, bool visible, const QString &text, const QString &styleSheet)
{
    widget->setVisible(visible);
    // An empty text or style sheet leaves the widget's current one in place, so this helper can
    // never clear them.
    if (!text.isEmpty())
        widget->setText(text);
    if (!styleSheet.isEmpty())
        widget->setStyleSheet(styleSheet);
}

} // namespace

// The fields are const pointers, so each widget is made only here, in declaration order.
ResultParts::ResultParts(const QString &pageName)
    : resultIcon(named(new VLabel(), pageName + QStringLiteral("_resultIcon")))
    , resultText(named(new VLabel(), pageName + QStringLiteral("_resultText")))
    , errorMsg(named(new VLabel(), pageName + QStringLiteral("_errorMsg")))
    , introLabel(named(new VLabel(), pageName + QStringLiteral("_introLabel")))
    , viewButton(named(new QPushButton(), pageName + QStringLiteral("_viewButton")))
    , mainButton(named(new QPushButton(), pageName + QStringLiteral("_Button")))
{
    resultText->setAlignment(Qt::AlignHCenter);
    VFontSizeManager::instance()->bind(resultText, VFontSizeManager::T4);
    WidgetFont::setWeight(resultText, QFont::Medium);
    // A long sentence wraps inside the box and is cut at its bottom; the
    // page does not grow.
    resultText->setFixedSize(620, 100);
    resultText->setWordWrap(true);

    errorMsg->setAlignment(Qt::AlignHCenter);
    // The error line's font and red colour come from the style sheet alone, not from the font size
    // manager.
    errorMsg->setStyleSheet(QStringLiteral("QLabel {font-family: SourceHanSansSC, SourceHanSansSC-Medium;"
                                           "font-size: 14px;font-weight: 500;color: #ff5736;}"));

    introLabel->setWordWrap(true);
    introLabel->setAlignment(Qt::AlignHCenter);
    introLabel->hide();

    viewButton->hide();
    VFontSizeManager::instance()->bind(viewButton, VFontSizeManager::T5);
    viewButton->setStyleSheet(
        QStringLiteral("QPushButton {color: #0081FF;border: none;background-color: transparent;}"));

    // The fixed width of 200 keeps the main button the same size for every button text.
    mainButton->setFixedWidth(200);
    VFontSizeManager::instance()->bind(mainButton, VFontSizeManager::T5);
}

void ResultParts::layOut(QWidget *page, const QMargins &margins, bool stretchAbove, int spacingBelow)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(margins);
    // With the stretch above, spare height is split between the space over the icon and the space
    // over the buttons. Without it, the icon stays at the top margin.
    if (stretchAbove)
        layout->addStretch();
    layout->addWidget(resultIcon, 0, Qt::AlignHCenter);
    layout->addWidget(resultText, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(errorMsg);
    layout->addWidget(introLabel);
    layout->addStretch();
    layout->addWidget(viewButton, 0, Qt::AlignHCenter);
    layout->addWidget(mainButton, 0, Qt::AlignHCenter);
    // A spacingBelow of zero or less adds nothing under the main button.
    if (spacingBelow > 0)
        layout->addSpacing(spacingBelow);
}

void ResultParts::setIcon(const QString &path, const QSize &size, bool hideIcon)
{
    resultIcon->setPixmap(Utils::hidpiPixmap(path, size));
    // The pixmap is always replaced, so showing the icon later displays the latest picture.
    resultIcon->setVisible(!hideIcon);
}

void ResultParts::setTexts(const QString &result, const QString &error, const QString &buttonText,
                           const char *logLabel)
{
    resultText->setText(result);
    // An empty error clears the previous error line, but it is not logged.
    errorMsg->setText(error);
    if (!error.isEmpty())
        qCritical().noquote().nospace() << logLabel << error;
    mainButton->setText(buttonText);
}

void ResultParts::setViewButton(bool visible, const QString &text, const QString &styleSheet)
{
    setOptional(viewButton, visible, text, styleSheet);
}

void ResultParts::setIntroLabel(bool visible, const QString &text, const QString &styleSheet)
{
    setOptional(introLabel, visible, text, styleSheet);
}
