#pragma once

#include "resultparts.h"

#include <QWidget>

/**
 * The result page of the running window's modules: like the classic
 * ResultWidget with larger icons and a fixed height, and it records the
 * operate type of the operation it reports. Every set() hides the view
 * button and the intro label again; a module that wants them calls
 * setViewButton() and setIntroLabel() after set().
 *
 * Its accessible description is "ResultWidgetV2", which the window's back
 * button does not take for the classic result page.
 */
class ResultWidgetV2 : public QWidget
{
    Q_OBJECT

public:
    ResultWidgetV2(int operateType, bool success, const QString &resultText, const QString &errorMsg,
                   const QString &buttonText, bool hideIcon, QWidget *parent = nullptr);

    void set(int operateType, bool success, const QString &resultText, const QString &errorMsg,
             const QString &buttonText, bool hideIcon);
    void setViewButton(bool visible, const QString &text, const QString &styleSheet);
    void setIntroLabel(bool visible, const QString &text, const QString &styleSheet);

Q_SIGNALS:
    void done();
    void viewBtnClicked();

private:
    void initLayout();

    ResultParts m_parts;
    int m_operateType;
    bool m_success;
};
