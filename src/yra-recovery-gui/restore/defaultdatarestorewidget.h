#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace Vekta {
namespace Widget {
class VLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The page the classic restore module shows instead of the data backups
 * when the user has none: a picture, a line saying so and "Return".
 */
class DefaultDataRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DefaultDataRestoreWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    void cancel();

private:
    void initUI();
    void initLayout();

    Vekta::Widget::VLabel *m_iconLabel = nullptr;
    Vekta::Widget::VLabel *m_textLabel = nullptr;
    QPushButton *m_returnBtn = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
