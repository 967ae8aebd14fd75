/*
 * Sets pixel size and weight on a copy of a widget's font and writes it back, so the font's other
 * attributes stay. apply() then binds the widget to the font-size manager.
 */
#include "widgetfont.h"

#include <QWidget>

namespace WidgetFont {

void apply(QWidget *widget, int pixelSize, QFont::Weight weight,
           Vekta::Widget::VFontSizeManager::SizeType sizeType)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
    Vekta::Widget::VFontSizeManager::instance()->bind(widget, sizeType);
}

void setWeight(QWidget *widget, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setWeight(weight);
    widget->setFont(font);
}

} // namespace WidgetFont
