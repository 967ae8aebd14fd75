/*
 * Shows the classic result page by handing its widgets to a ResultParts set and sending their
 * clicks out as done() and viewBtnClicked(). set() updates the icon, the texts and the button for
 * each new result.
 */
#include "resultwidget.h"

#include <QPushButton>

ResultWidget::ResultWidget(bool success, const QString &resultText, const QString &errorMsg,
                           const QString &buttonText, bool hideIcon, QWidget *parent)
    : QWidget(parent)
    , m_parts(QStringLiteral("ResultWidget"))
{
    setAccessibleName(QStringLiteral("ResultWidget"));
    setAccessibleDescription(QStringLiteral("ResultWidget"));
    // The parts are laid out before the first set(); set() only changes their contents.
    initLayout();
    set(success, resultText, errorMsg, buttonText, hideIcon);
    connect(m_parts.mainButton, &QPushButton::clicked, this, &ResultWidget::done);
    connect(m_parts.viewButton, &QPushButton::clicked, this, &ResultWidget::viewBtnClicked);
}

void ResultWidget::initLayout()
{
    // With a top margin of 123, a stretch above and no spacing below, the result block sits lower
    // down on a page whose height is not fixed.
    m_parts.layOut(this, QMargins(0, 123, 0, 30), true, 0);
}

void ResultWidget::set(bool success, const QString &resultText, const QString &errorMsg,
                       const QString &buttonText, bool hideIcon)
{
    m_success = success;
    // The success and failure icons are both shown at 128 by 128.
    m_parts.setIcon(success ? QStringLiteral(":/resources/icons/success.svg")
                            : QStringLiteral(":/resources/icons/fail.svg"),
                    QSize(128, 128), hideIcon);
    m_parts.setTexts(resultText, errorMsg, buttonText, "ResultWidget errorMsg = ");
}

void ResultWidget::setViewButton(bool visible, const QString &text, const QString &styleSheet)
{
    m_parts.setViewButton(visible, text, styleSheet);
}

void ResultWidget::setIntroLabel(bool visible, const QString &text, const QString &styleSheet)
{
    m_parts.setIntroLabel(visible, text, styleSheet);
}
