#pragma once

#include <QString>

class QWidget;

namespace Vekta {
namespace Widget {
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The parts the V20 pages and the V20 reset page share: the red message
 * line and the loading indicator that takes the place of their main button
 * while a request runs. Texts come translated from the page, in its context.
 */
namespace V20PageParts {

/// Gives @p label word wrap and the toolkit's tip colour red, and hides it.
void makeRedTips(Vekta::Widget::VTipLabel *label);

/// A hidden widget named @p name: a started water progress at 50 without
/// text, 48 x 48, named @p progressName, above the label @p text named
/// @p labelName, @p spacing pixels apart.
QWidget *makeLoadingWidget(QWidget *parent, const QString &name, const QString &progressName,
                           const QString &text, const QString &labelName, int spacing = 0);

/// Makes @p loading, a widget without layout that already has its place on
/// the page, the loading indicator of makeLoadingWidget().
void fillLoadingWidget(QWidget *loading, const QString &name, const QString &progressName,
                       const QString &text, const QString &labelName, int spacing = 0);

} // namespace V20PageParts
