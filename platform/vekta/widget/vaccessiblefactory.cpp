/*
 * Installs a QAccessible factory that turns a class name and the widget being asked about into an
 * interface with a fitting role and, for some classes, actions or a value. Frames, spinners,
 * progress widgets and button-box buttons get small local subclasses; item views, labels, buttons
 * and line edits get the shared classes; the other listed toolkit classes get a VAccessibleWidget
 * with a fixed role. install() registers the factory once, however often it is called.
 */
#include "vaccessiblefactory.h"

#include "vaccessiblebutton.h"
#include "vaccessibleitemview.h"
#include "vaccessiblelabel.h"
#include "vaccessiblelineedit.h"
#include "vaccessiblelineeditfield.h"
#include "vbackgroundgroup.h"
#include "vblureffectwidget.h"
#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"
#include "vframe.h"
#include "vlineedit.h"
#include "vlistview.h"
#include "vspinner.h"
#include "vtitlebar.h"
#include "vverticalline.h"
#include "vwaterprogress.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace Vekta {
namespace Widget {

namespace {

bool isCard(const QWidget *frame)
{
    // A frame is taken as a card when viewShowing finds a view that shows it.
    return VAccessibleWidget::viewShowing(frame) != nullptr;
}

bool hasClickedSignal(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    // Both the bool and the no-argument signatures are looked up through the meta-object, so a
    // clicked signal declared by the object's class or any base class counts.
    return meta->indexOfSignal("clicked(bool)") >= 0 || meta->indexOfSignal("clicked()") >= 0;
}

// A frame that the user can click: a card. Its press action clicks its
// middle, as a pointer would, so the card and the list view under it both
// see the press.
class FrameAccessible : public VAccessibleWidget
{
public:
    explicit FrameAccessible(QWidget *frame)
        : VAccessibleWidget(frame, QAccessible::Grouping)
    {
    }

    // Worked out on each call, so the role and actions follow the frame if it gains or loses a
    // view showing it.
    bool clickable() const { return hasClickedSignal(widget()) || isCard(widget()); }

    QAccessible::Role role() const override
    {
        return clickable() ? QAccessible::Button : QAccessible::Grouping;
    }

    QStringList actionNames() const override
    {
        QStringList names = VAccessibleWidget::actionNames();
        if (clickable() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !clickable() || !widget()->isEnabled()) {
            VAccessibleWidget::doAction(actionName);
            return;
        }
        // Clicking the middle in the frame's own coordinates delivers the press as a pointer
        // would.
        clickAt(widget(), QRectF(widget()->rect()).center());
    }
};

class SpinnerAccessible : public VAccessibleWidget
{
public:
    explicit SpinnerAccessible(QWidget *spinner)
        : VAccessibleWidget(spinner, QAccessible::Animation)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = VAccessibleWidget::state();
        // Busy exactly while the spinner is playing.
        state.busy = static_cast<VSpinner *>(widget())->isPlaying();
        return state;
    }
};

class WaterProgressAccessible : public VAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit WaterProgressAccessible(QWidget *progress)
        : VAccessibleWidget(progress, QAccessible::ProgressBar)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the value interface is added; every other interface type is resolved by the base
        // class.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return VAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text textType) const override
    {
        // The value reads as a percentage, e.g. a value of 42 gives "42%", matching the fixed 0 to
        // 100 range below.
        if (textType == QAccessible::Value)
            return QStringLiteral("%1%").arg(progress()->value());
        return VAccessibleWidget::text(textType);
    }

    QVariant currentValue() const override { return progress()->value(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    VWaterProgress *progress() const { return static_cast<VWaterProgress *>(widget()); }
};

// A segment of a button box: a page tab that can be pressed (it is checked
// by being pressed, not toggled).
class ButtonBoxButtonAccessible : public VAccessibleButton
{
public:
    explicit ButtonBoxButtonAccessible(QWidget *button)
        : VAccessibleButton(button, QAccessible::PageTab)
    {
    }

protected:
    // A button-box button is checked by pressing it, so no separate toggle action is offered.
    bool toggles() const override { return false; }
};

template <typename T>
bool is(const QString &className)
{
    // The name is compared exactly with the class's own meta-object name, so for a given call only
    // that class matches, not a subclass.
    return className == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (is<VFrame>(className))
        return new FrameAccessible(widget);
    if (is<VListView>(className) || is<QTreeView>(className))
        return new VAccessibleItemView(static_cast<QAbstractItemView *>(widget));
    if (is<VSpinner>(className))
        return new SpinnerAccessible(widget);
    if (is<VWaterProgress>(className))
        return new WaterProgressAccessible(widget);
    if (is<VButtonBoxButton>(className))
        return new ButtonBoxButtonAccessible(widget);
    if (is<QPushButton>(className) || is<QCheckBox>(className) || is<QRadioButton>(className))
        return new VAccessibleButton(widget);
    if (is<QLabel>(className))
        return new VAccessibleLabel(widget);
    if (is<VLineEdit>(className))
        return new VAccessibleLineEdit(widget);
    // Only a line edit that isField accepts is taken here; any other falls through to nullptr.
    if (is<QLineEdit>(className) && VAccessibleLineEditField::isField(widget))
        return new VAccessibleLineEditField(widget);
    if (is<VButtonBox>(className))
        return new VAccessibleWidget(widget, QAccessible::PageTabList);
    if (is<VTitlebar>(className))
        return new VAccessibleWidget(widget, QAccessible::TitleBar);
    if (is<VVerticalLine>(className))
        return new VAccessibleWidget(widget, QAccessible::Separator);
    // The role is fixed when the interface is made, from whether the widget is a window at that
    // moment.
    if (is<VBlurEffectWidget>(className))
        return new VAccessibleWidget(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane);
    if (is<VBackgroundGroup>(className))
        return new VAccessibleWidget(widget, QAccessible::Grouping);
    // Plain widgets, as the containers of a table row's buttons: Qt's
    // interface, with the item they stand on as their parent.
    if (is<QWidget>(className))
        return new VAccessibleWidget(widget);
    return nullptr;
}

} // namespace

void VAccessibleFactory::install()
{
    // A function-local static runs its initialiser once, so repeated calls install the factory
    // only once.
    static const bool installed = [] {
        QAccessible::installFactory(&createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Widget
} // namespace Vekta
