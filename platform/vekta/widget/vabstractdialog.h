#pragma once

#include <QDialog>

namespace Vekta {
namespace Widget {

/**
 * The base of the toolkit's dialogs: a frameless dialog panel that can be
 * dragged by its background and centred on its parent window or screen.
 */
class VAbstractDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VAbstractDialog(QWidget *parent = nullptr);

    /**
     * Centres the dialog on its parent's window, or on the screen without a
     * parent. The dialog may still grow before it is shown (buttons added
     * later), so it is centred again when it is shown, unless it was moved
     * somewhere else in between.
     */
    void moveToCenter();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPoint centeredPosition() const;

    bool m_centerPending = false;
    QPoint m_centeredAt;
};

} // namespace Widget
} // namespace Vekta
