/*
 * Keeps the font pixel size of bound widgets at one of ten steps scaled from the application font.
 * bind stores the widget's step in m_bound and applies it. The event filter on the application
 * object reapplies every step when the application font changes. A bound widget's destroyed signal
 * removes it from the table, so no deleted widget is applied.
 */
#include "vfontsizemanager.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace Vekta {
namespace Widget {

namespace {
constexpr int ReferenceSizes[] = {28, 24, 20, 18, 15, 14, 12, 11, 10, 9};
constexpr int ReferenceBase = 14; // the size of T6
} // namespace

VFontSizeManager::VFontSizeManager(QObject *parent)
    : QObject(parent)
{
    // instance passes the application object as parent, and that object's ApplicationFontChange
    // events drive applyAll.
    if (parent)
        parent->installEventFilter(this);
}

VFontSizeManager *VFontSizeManager::instance()
{
    // The QPointer lets a new manager be made if the old one was destroyed along with its parent.
    static QPointer<VFontSizeManager> manager;
    if (!manager)
        manager = new VFontSizeManager(QCoreApplication::instance());
    return manager;
}

int VFontSizeManager::fontPixelSize(SizeType type) const
{
    // Out-of-range types are clamped to T1..T10 and shifted to a zero-based index. With a 16 px
    // application font, T1 gives round(28 * 16 / 14) = 32 px and T10 gives round(9 * 16 / 14) = 10
    // px; the result is never below 1.
    const int index = qBound(int(T1), int(type), int(T10)) - 1;
    const int base = QFontInfo(QApplication::font()).pixelSize();
    return qMax(1, int(std::lround(ReferenceSizes[index] * double(base) / ReferenceBase)));
}

void VFontSizeManager::bind(QWidget *widget, SizeType type)
{
    if (!widget)
        return;
    // Rebinding a widget only updates its type; the destroyed connection is made once.
    if (!m_bound.contains(widget))
        connect(widget, &QObject::destroyed, this, &VFontSizeManager::forget);
    m_bound.insert(widget, type);
    apply(widget, type);
}

void VFontSizeManager::unbind(QWidget *widget)
{
    if (m_bound.remove(widget))
        disconnect(widget, &QObject::destroyed, this, &VFontSizeManager::forget);
}

void VFontSizeManager::apply(QWidget *widget, SizeType type) const
{
    QFont font = widget->font();
    font.setPixelSize(fontPixelSize(type));
    widget->setFont(font);
}

void VFontSizeManager::applyAll()
{
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it)
        apply(static_cast<QWidget *>(it.key()), it.value());
}

bool VFontSizeManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationFontChange)
        applyAll();
    return QObject::eventFilter(watched, event);
}

void VFontSizeManager::forget(QObject *widget)
{
    m_bound.remove(widget);
}

} // namespace Widget
} // namespace Vekta
