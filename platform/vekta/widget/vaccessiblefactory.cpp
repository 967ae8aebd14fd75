#include "vaccessiblefactory.h"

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

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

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

// Clicks @p target at @p local with the left button, as a pointer would: a
// press and a release that the widget may take or leave to its parents (a
// card leaves the press to the list view under it).
void clickAt(QWidget *target, const QPointF &local)
{
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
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
        clickAt(widget(), QRectF(widget()->rect()).center());
    }
};

// One item of a list view. Pressing it is a pointer click on its middle:
// on the card that the view shows for it where there is one, so the view's
// current item moves and the card is picked, with the signals a click gives.
class ListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ListItemAccessible(QListView *view, const QModelIndex &index)
        : m_view(view)
        , m_index(index)
    {
    }

    const QPersistentModelIndex &index() const { return m_index; }

    bool isValid() const override { return m_view && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text textType) const override
    {
        if (!isValid())
            return QString();
        switch (textType) {
        case QAccessible::Name:
            return firstText(Qt::AccessibleTextRole, Qt::DisplayRole);
        case QAccessible::Description:
            return firstText(Qt::AccessibleDescriptionRole, Qt::ToolTipRole);
        default:
            return QString();
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect local = m_view->visualRect(m_index);
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.disabled = !enabled();
        state.focusable = true;
        state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
        state.selectable = m_view->selectionMode() != QAbstractItemView::NoSelection;
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        state.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(m_index));
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !enabled())
            return {};
        return {pressAction(), setFocusAction()};
    }

    void doAction(const QString &actionName) override
    {
        if (!isValid() || !enabled())
            return;
        if (actionName == pressAction()) {
            press();
        } else if (actionName == setFocusAction()) {
            m_view->setFocus(Qt::OtherFocusReason);
            m_view->setCurrentIndex(m_index);
        }
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool enabled() const { return m_view->isEnabled() && (m_index.flags() & Qt::ItemIsEnabled); }

    QString firstText(int role, int fallbackRole) const
    {
        const QString text = m_index.data(role).toString();
        return text.isEmpty() ? m_index.data(fallbackRole).toString() : text;
    }

    void press()
    {
        m_view->scrollTo(m_index);
        if (QWidget *card = m_view->indexWidget(m_index)) {
            clickAt(card, QRectF(card->rect()).center());
            return;
        }
        clickAt(m_view->viewport(), QRectF(m_view->visualRect(m_index)).center());
    }

    QPointer<QListView> m_view;
    QPersistentModelIndex m_index;
};

// A list view as a list of its items (ListItemAccessible), each made once
// and kept while its row lives.
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(QWidget *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }

    ~ListAccessible() override
    {
        for (const Item &item : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(item.id);
    }

    int childCount() const override
    {
        const QAbstractItemModel *model = view()->model();
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }

    QAccessibleInterface *child(int row) const override
    {
        const QAbstractItemModel *model = view()->model();
        if (!model || row < 0 || row >= childCount())
            return nullptr;
        return item(model->index(row, view()->modelColumn(), view()->rootIndex()));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *listItem = dynamic_cast<const ListItemAccessible *>(child);
        if (!listItem || !listItem->isValid() || listItem->parent() != this)
            return -1;
        return listItem->index().row();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? item(index) : nullptr;
    }

private:
    struct Item
    {
        QPersistentModelIndex index;
        QAccessible::Id id;
    };

    QListView *view() const { return static_cast<QListView *>(widget()); }

    QAccessibleInterface *item(const QModelIndex &index) const
    {
        // Items of rows that are gone are dropped on the way.
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (it->index == index)
                return QAccessible::accessibleInterface(it->id);
            if (!it->index.isValid()) {
                QAccessible::deleteAccessibleInterface(it->id);
                it = m_items.erase(it);
            } else {
                ++it;
            }
        }
        auto *created = new ListItemAccessible(view(), index);
        m_items.append({index, QAccessible::registerAccessibleInterface(created)});
        return created;
    }

    mutable QList<Item> m_items;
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
    if (is<VListView>(className))
        return new ListAccessible(widget);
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
    if (is<VVerticalLine>(className))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (is<VBlurEffectWidget>(className))
        return new QAccessibleWidget(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane);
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
