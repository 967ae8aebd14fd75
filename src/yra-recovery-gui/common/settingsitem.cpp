/*
 * Holds two flags for a frame row. isErr re-polishes the widget's style whenever it changes. The
 * background flag, set by addBackground, makes paintEvent fill a rounded rectangle in the toolkit
 * palette's item-background brush before the frame draws itself.
 */
#include "settingsitem.h"

#include "vpalettehelper.h"

#include <QPainter>
#include <QStyle>

using Vekta::Gui::VPalette;
using Vekta::Widget::VPaletteHelper;

namespace {

const qreal BackgroundRadius = 8;

} // namespace

SettingsItem::SettingsItem(QWidget *parent)
    : QFrame(parent)
{
}

bool SettingsItem::isErr() const
{
    return m_isErr;
}

void SettingsItem::setIsErr(bool isErr)
{
    if (m_isErr == isErr)
        return;
    m_isErr = isErr;
    // Unpolish then polish makes the style re-read property selectors; without it, a style sheet
    // keyed on isErr keeps the old look.
    style()->unpolish(this);
    style()->polish(this);
}

void SettingsItem::addBackground()
{
    m_hasBackground = true;
    update();
}

void SettingsItem::paintEvent(QPaintEvent *event)
{
    if (m_hasBackground) {
        const VPalette palette = VPaletteHelper::instance()->palette(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.brush(VPalette::ItemBackground));
        // The panel covers the whole widget with radius 8 and no outline. This painter ends with
        // the block, before the frame paints on top.
        painter.drawRoundedRect(QRectF(0, 0, width(), height()), BackgroundRadius, BackgroundRadius);
    }
    QFrame::paintEvent(event);
}

void SettingsItem::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
}
