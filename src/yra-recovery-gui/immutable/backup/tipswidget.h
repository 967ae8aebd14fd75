#pragma once

#include <QWidget>

class QHBoxLayout;

namespace Vekta {
namespace Widget {
class VLabel;
class VSpinner;
} // namespace Widget
} // namespace Vekta

/**
 * The tip line of the clone page's storage card: a text, after a spinner
 * while something is measured or after a status icon once it is known.
 *
 * setStatus() only rearranges the row; the callers stop the spinner and
 * clear the icon themselves when they leave status 1 or 2.
 */
class TipsWidget : public QWidget
{
    Q_OBJECT

public:
    enum Status { TextOnly = 0, Spinning = 1, WithIcon = 2 };

    explicit TipsWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setPixmap(const QPixmap &pixmap);
    /// Shows and starts, or hides and stops, the spinner.
    void setSpinnerRunning(bool running);
    /// 0 the text; 1 spinner and text; 2 icon and text; else an empty row.
    void setStatus(int status);

private:
    void initUI();
    void initLayout();

    Vekta::Widget::VSpinner *m_spinner = nullptr;
    Vekta::Widget::VLabel *m_iconLabel = nullptr;
    Vekta::Widget::VLabel *m_textLabel = nullptr;
    Vekta::Widget::VLabel *m_spacerLabel = nullptr;
    QHBoxLayout *m_layout = nullptr;
};
