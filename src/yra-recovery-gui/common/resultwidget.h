#pragma once

#include "resultparts.h"

#include <QWidget>

/**
 * The result page of the classic window's modules: a success or failure
 * icon, the result sentence, a red error line, an optional intro paragraph
 * and view button, and the main button. The module refreshes it with set()
 * for every result and hears of the buttons through done() and
 * viewBtnClicked(). The view button and intro label keep their state
 * across set().
 *
 * The page's accessible description "ResultWidget" tells the window's back
 * button that a result page is on top.
 */
class ResultWidget : public QWidget
{
    Q_OBJECT

public:
    ResultWidget(bool success, const QString &resultText, const QString &errorMsg, const QString &buttonText,
                 bool hideIcon, QWidget *parent = nullptr);

    void set(bool success, const QString &resultText, const QString &errorMsg, const QString &buttonText,
             bool hideIcon);
    void setViewButton(bool visible, const QString &text, const QString &styleSheet);
    void setIntroLabel(bool visible, const QString &text, const QString &styleSheet);

Q_SIGNALS:
    void done();
    void viewBtnClicked();

private:
    void initLayout();

    ResultParts m_parts;
    bool m_success = false;
};
