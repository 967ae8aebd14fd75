#pragma once

#include "vaccessibletextwidget.h"

class QAbstractButton;
class QMenu;

namespace Vekta {
namespace Widget {

/**
 * A push button, check box or radio button: a button, check box or radio
 * button with its check and press states, pressed as a click (a button with
 * a menu opens it) and, when checkable, toggled. The name of a button that
 * shows only an icon is its tool tip.
 */
class VAccessibleButton : public VAccessibleTextWidget
{
public:
    explicit VAccessibleButton(QWidget *button);

    QAccessible::Role role() const override;
    QString shownText() const override;
    QString text(QAccessible::Text textType) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    /// A button of the given role (a page tab, say).
    VAccessibleButton(QWidget *button, QAccessible::Role role);

    QAbstractButton *button() const;
    /// Whether the button offers to be toggled besides being pressed.
    virtual bool toggles() const;

private:
    QMenu *menu() const;
};

} // namespace Widget
} // namespace Vekta
