/*
 * Exposes a QAbstractButton to assistive technology with a role taken from its class, its check,
 * press, default and popup states, and the text it shows without mnemonic markers. Enabled buttons
 * offer a press action, or a show-menu action when they have a menu, and a toggle action when
 * toggles() allows it. doAction runs only an action that actionNames lists at that moment and
 * hands every other name to VAccessibleTextWidget.
 */
#include "vaccessiblebutton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace Vekta {
namespace Widget {

namespace {

QAccessible::Role roleOf(const QWidget *button)
{
    if (qobject_cast<const QCheckBox *>(button))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton *>(button))
        return QAccessible::RadioButton;
    return QAccessible::Button;
}

// The text as shown: "&" marks a mnemonic, "&&" shows one ampersand.
QString withoutMnemonic(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // On an ampersand the index moves to the next character, which is kept as it is: "&Save"
        // gives "Save", "A&&B" gives "A&B", and a trailing "&" is dropped by the break.
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text.at(i);
    }
    return shown;
}

} // namespace

VAccessibleButton::VAccessibleButton(QWidget *button)
    : VAccessibleButton(button, roleOf(button))
{
}

VAccessibleButton::VAccessibleButton(QWidget *button, QAccessible::Role role)
    : VAccessibleTextWidget(button, role)
{
}

QAbstractButton *VAccessibleButton::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QMenu *VAccessibleButton::menu() const
{
    const auto *push = qobject_cast<const QPushButton *>(button());
    return push ? push->menu() : nullptr;
}

bool VAccessibleButton::toggles() const
{
    return button()->isCheckable();
}

QAccessible::Role VAccessibleButton::role() const
{
    const QAccessible::Role role = VAccessibleTextWidget::role();
    // Only a plain button with a menu becomes ButtonMenu; a role given by a subclass, such as a
    // page tab, is left as it is.
    return role == QAccessible::Button && menu() ? QAccessible::ButtonMenu : role;
}

QString VAccessibleButton::shownText() const
{
    return withoutMnemonic(button()->text());
}

QString VAccessibleButton::text(QAccessible::Text textType) const
{
    if (textType == QAccessible::Accelerator && !button()->shortcut().isEmpty())
        return button()->shortcut().toString(QKeySequence::NativeText);
    return VAccessibleTextWidget::text(textType);
}

QAccessible::State VAccessibleButton::state() const
{
    QAccessible::State state = VAccessibleTextWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    if (const auto *check = qobject_cast<const QCheckBox *>(button()))
        state.checkStateMixed = check->checkState() == Qt::PartiallyChecked;
    if (const auto *push = qobject_cast<const QPushButton *>(button())) {
        state.defaultButton = push->isDefault();
        state.hasPopup = push->menu() != nullptr;
    }
    return state;
}

QStringList VAccessibleButton::actionNames() const
{
    QStringList names;
    if (button()->isEnabled()) {
        // A menu replaces the press action, so a button with a menu never lists both.
        names << (menu() ? showMenuAction() : pressAction());
        if (toggles())
            names << toggleAction();
    }
    return names + VAccessibleTextWidget::actionNames();
}

void VAccessibleButton::doAction(const QString &actionName)
{
    // Checking against the listed names keeps a disabled button, or one without a menu, from
    // running show-menu, press or toggle here.
    if (!button()->isEnabled() || !actionNames().contains(actionName)) {
        VAccessibleTextWidget::doAction(actionName);
        return;
    }
    if (actionName == showMenuAction())
        static_cast<QPushButton *>(button())->showMenu();
    else if (actionName == pressAction())
        button()->animateClick();
    else if (actionName == toggleAction())
        button()->toggle();
    else
        VAccessibleTextWidget::doAction(actionName);
}

QStringList VAccessibleButton::keyBindingsForAction(const QString &actionName) const
{
    // Only the press action has the button's shortcut as its key binding, given in the platform's
    // native notation.
    if (actionName == pressAction() && !button()->shortcut().isEmpty())
        return {button()->shortcut().toString(QKeySequence::NativeText)};
    return VAccessibleTextWidget::keyBindingsForAction(actionName);
}

} // namespace Widget
} // namespace Vekta
