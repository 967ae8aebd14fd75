#pragma once

#include "immuitemframe.h"

/**
 * The storage card of the system backup page: title and device side by
 * side over the description, then the usage bar and the legend. The page
 * colours the card through its palette's Window role.
 */
class SysBackupItemFrame : public ImmuItemFrame
{
    Q_OBJECT

public:
    SysBackupItemFrame(const QString &title, const QString &description, const QString &iconPath,
                       QWidget *parent = nullptr);

    void initUI() override;
    void initLayout() override;

    /// Ignored before initUI().
    void setDeviceText(const QString &text);

private:
    Vekta::Widget::VLabel *m_deviceLabel = nullptr;
};
