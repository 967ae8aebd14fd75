#pragma once

#include "vfontsizemanager.h"

#include <QFont>

class QWidget;

namespace WidgetFont {

/**
 * Gives @p widget a copy of its font with @p pixelSize and @p weight, then
 * binds it to the toolkit's font-size manager with @p sizeType, so that the
 * system font size has the last word on the size while the weight stays.
 */
void apply(QWidget *widget, int pixelSize, QFont::Weight weight,
           Vekta::Widget::VFontSizeManager::SizeType sizeType);

/// Gives @p widget a copy of its font with @p weight only.
void setWeight(QWidget *widget, QFont::Weight weight);

} // namespace WidgetFont
