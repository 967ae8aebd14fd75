#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

namespace Vekta {
namespace Widget {

class VButtonBoxButton;

/**
 * A row of mutually exclusive buttons drawn as one segmented control.
 *
 * buttonPressed() comes only from the user pressing a button (also one that
 * is already checked); checking a button from code emits nothing. Buttons
 * keep the button group's automatic negative ids until setId() gives them
 * one.
 */
class VButtonBox : public QWidget
{
    Q_OBJECT

public:
    explicit VButtonBox(QWidget *parent = nullptr);

    /// Lays @p list out in this order and takes ownership of the buttons.
    void setButtonList(const QList<VButtonBoxButton *> &list, bool checkable);
    QList<QAbstractButton *> buttonList() const;

    void setId(QAbstractButton *button, int id);
    int id(QAbstractButton *button) const;
    /// The button with @p id, or null.
    QAbstractButton *button(int id) const;

    QAbstractButton *checkedButton() const;
    /// The checked button's id, -1 when none is checked.
    int checkedId() const;

Q_SIGNALS:
    void buttonPressed(QAbstractButton *button);
    void buttonClicked(QAbstractButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QButtonGroup *m_group;
    QHBoxLayout *m_layout;
};

} // namespace Widget
} // namespace Vekta
