#pragma once

#include "immuitemframe.h"

class TipsWidget;

/**
 * The storage card of the system clone page: a tip line (text with a
 * spinner or a status icon) over the usage bar and the legend. Its title
 * and description are not shown.
 */
class GhostItemFrame : public ImmuItemFrame
{
    Q_OBJECT

public:
    GhostItemFrame(const QString &title, const QString &description, const QString &iconPath,
                   QWidget *parent = nullptr);

    void initUI() override;
    void initLayout() override;

    /// These four reach the tip line; each is ignored before initUI().
    void setTipsText(const QString &text);
    void setTipsStatus(int status);
    void setTipsPixmap(const QPixmap &pixmap);
    void setTipsSpinnerRunning(bool running);

private:
    TipsWidget *m_tipsWidget = nullptr;
};
