/*
 * Shows the running window's result page through a ResultParts set at a fixed height of 600 and
 * sends its button clicks out as done() and viewBtnClicked(). Each set() records the operate type
 * and success and hides the optional view button and intro again. A module that wants them shows
 * them afterwards through setViewButton() and setIntroLabel().
 */
#include "resultwidgetv2.h"

#include "vlabel.h"

#include <QPushButton>

ResultWidgetV2::ResultWidgetV2(int operateType, bool success, const QString &resultText,
                               const QString &errorMsg, const QString &buttonText, bool hideIcon,
                               QWidget *parent)
    : QWidget(parent)
    , m_parts(QStringLiteral("ResultWidgetV2"))
    , m_operateType(operateType)
    , m_success(success)
{
    setAccessibleName(QStringLiteral("ResultWidgetV2"));
    setAccessibleDescription(QStringLiteral("ResultWidgetV2"));
    setFixedHeight(600);
    initLayout();
    set(operateType, success, resultText, errorMsg, buttonText, hideIcon);
    connect(m_parts.mainButton, &QPushButton::clicked, this, &ResultWidgetV2::done);
    connect(m_parts.viewButton, &QPushButton::clicked, this, &ResultWidgetV2::viewBtnClicked);
}

void ResultWidgetV2::initLayout()
{
    // With no stretch above, the icon stays 120 pixels from the top, and the 30-pixel spacing
    // keeps the main button off the bottom edge.
    m_parts.layOut(this, QMargins(0, 120, 0, 0), false, 30);
}

void ResultWidgetV2::set(int operateType, bool success, const QString &resultText, const QString &errorMsg,
                         const QString &buttonText, bool hideIcon)
{
    m_operateType = operateType;
    m_success = success;
    // Hidden here so that parts shown for an earlier result do not carry over into this one.
    m_parts.viewButton->hide();
    m_parts.introLabel->hide();
    // These icons are shown at 148 by 148, larger than the classic page's.
    m_parts.setIcon(success ? QStringLiteral(":/resources/icons/v25/operate_success.png")
                            : QStringLiteral(":/resources/icons/v25/operate_failed.png"),
                    QSize(148, 148), hideIcon);
    m_parts.setTexts(resultText, errorMsg, buttonText, "ResultWidgetV2 errorMsg = ");
}

void ResultWidgetV2::setViewButton(bool visible, const QString &text, const QString &styleSheet)
{
    m_parts.setViewButton(visible, text, styleSheet);
}

void ResultWidgetV2::setIntroLabel(bool visible, const QString &text, const QString &styleSheet)
{
    m_parts.setIntroLabel(visible, text, styleSheet);
}
