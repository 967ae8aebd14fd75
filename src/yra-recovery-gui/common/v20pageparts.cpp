/*
 * Builds the red tip line and the loading indicator shared by the V20 pages. makeLoadingWidget()
 * creates a widget and passes it to fillLoadingWidget(). Because both new widgets and widgets
 * already placed on a page go through that one function, every indicator looks the same.
 */
#include "v20pageparts.h"

#include "vlabel.h"
#include "vpalettehelper.h"
#include "vtiplabel.h"
#include "vwaterprogress.h"

#include <QVBoxLayout>

using Vekta::Gui::VPalette;
using Vekta::Widget::VLabel;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VTipLabel;
using Vekta::Widget::VWaterProgress;

namespace V20PageParts {

void makeRedTips(VTipLabel *label)
{
    label->setWordWrap(true);
    // Only the tip colour changes in this palette copy; writing it back through the helper applies
    // it to this label.
    VPalette palette = VPaletteHelper::instance()->palette(label);
    palette.setBrush(VPalette::TipText, QBrush(Qt::red));
    VPaletteHelper::instance()->setPalette(label, palette);
    label->hide();
}

QWidget *makeLoadingWidget(QWidget *parent, const QString &name, const QString &progressName,
                           const QString &text, const QString &labelName, int spacing)
{
    auto *loading = new QWidget(parent);
    fillLoadingWidget(loading, name, progressName, text, labelName, spacing);
    return loading;
}

void fillLoadingWidget(QWidget *loading, const QString &name, const QString &progressName,
                       const QString &text, const QString &labelName, int spacing)
{
    loading->setAccessibleName(name);

    auto *progress = new VWaterProgress(loading);
    progress->setAccessibleName(progressName);
    // The fixed value of 50, with its text hidden, leaves the animation as the only sign of
    // activity; it does not track real progress.
    progress->setValue(50);
    progress->setTextVisible(false);
    progress->setFixedSize(48, 48);
    progress->start();

    auto *label = new VLabel(text, loading);
    label->setAccessibleName(labelName);

    auto *layout = new QVBoxLayout(loading);
    layout->addWidget(progress, 0, Qt::AlignHCenter);
    layout->addSpacing(spacing);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    loading->hide();
}

} // namespace V20PageParts
