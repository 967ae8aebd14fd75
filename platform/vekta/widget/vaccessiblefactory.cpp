#include "vaccessiblefactory.h"

#include "vbackgroundgroup.h"
#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"
#include "vframe.h"
#include "vlineedit.h"
#include "vspinner.h"
#include "vtitlebar.h"
#include "vwaterprogress.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>

namespace Vekta {
namespace Widget {

namespace {

bool isCard(const QWidget *frame)
{
    const QWidget *parent = frame->parentWidget();
    const auto *view = parent ? qobject_cast<const QAbstractItemView *>(parent->parentWidget()) : nullptr;
    return view && view->viewport() == parent;
}

bool hasClickedSignal(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    return meta->indexOfSignal("clicked(bool)") >= 0 || meta->indexOfSignal("clicked()") >= 0;
}

// A frame that the user can click: a card. Its press action clicks its
// middle, as a pointer would, so the card and the list view under it both
// see the press.
class FrameAccessible : public QAccessibleWidget
{
public:
    explicit FrameAccessible(QWidget *frame)
        : QAccessibleWidget(frame, QAccessible::Grouping)
    {
    }

    bool clickable() const { return hasClickedSignal(widget()) || isCard(widget()); }

    QAccessible::Role role() const override
    {
        return clickable() ? QAccessible::Button : QAccessible::Grouping;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (clickable() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !clickable() || !widget()->isEnabled()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        QWidget *target = widget();
        const QPointF local = QRectF(target->rect()).center();
        const QPointF global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
};

class SpinnerAccessible : public QAccessibleWidget
{
public:
    explicit SpinnerAccessible(QWidget *spinner)
        : QAccessibleWidget(spinner, QAccessible::Animation)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = static_cast<VSpinner *>(widget())->isPlaying();
        return state;
    }
};

class WaterProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit WaterProgressAccessible(QWidget *progress)
        : QAccessibleWidget(progress, QAccessible::ProgressBar)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text textType) const override
    {
        if (textType == QAccessible::Value)
            return QStringLiteral("%1%").arg(progress()->value());
        return QAccessibleWidget::text(textType);
    }

    QVariant currentValue() const override { return progress()->value(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    VWaterProgress *progress() const { return static_cast<VWaterProgress *>(widget()); }
};

// A segment of a button box: a page tab that can be pressed.
class ButtonBoxButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonBoxButtonAccessible(QWidget *button)
        : QAccessibleWidget(button, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text textType) const override
    {
        QString text = QAccessibleWidget::text(textType);
        if (textType == QAccessible::Name && text.isEmpty())
            text = button()->text().remove(QLatin1Char('&'));
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

template <typename T>
bool is(const QString &className)
{
    return className == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (is<VFrame>(className))
        return new FrameAccessible(widget);
    if (is<VSpinner>(className))
        return new SpinnerAccessible(widget);
    if (is<VWaterProgress>(className))
        return new WaterProgressAccessible(widget);
    if (is<VButtonBoxButton>(className))
        return new ButtonBoxButtonAccessible(widget);
    if (is<VButtonBox>(className))
        return new QAccessibleWidget(widget, QAccessible::PageTabList);
    if (is<VTitlebar>(className))
        return new QAccessibleWidget(widget, QAccessible::TitleBar);
    if (is<VBackgroundGroup>(className) || is<VLineEdit>(className))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

} // namespace

void VAccessibleFactory::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Widget
} // namespace Vekta
