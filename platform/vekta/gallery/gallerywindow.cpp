/*
 * Builds a demonstration main window out of toolkit widgets. The constructor calls initUI(), which
 * sets up the title bar and lays a page of rows next to a navigation column, each row coming from
 * its own private builder method. The anonymous-namespace helpers give those builders shared
 * margins, bar shapes and font binding. Widgets made without a parent are reparented by Qt once
 * they are added to a layout that belongs to a widget. showSampleDialog() stands apart from this:
 * it opens a dialog that deletes itself when closed.
 */
#include "gallerywindow.h"

#include "vbackgroundgroup.h"
#include "vblureffectwidget.h"
#include "vbuttonbox.h"
#include "vbuttonboxbutton.h"
#include "vcoloredprogressbar.h"
#include "vcombobox.h"
#include "vdialog.h"
#include "vfilechooseredit.h"
#include "vfontsizemanager.h"
#include "vframe.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vlistview.h"
#include "vpalettehelper.h"
#include "vprogressbar.h"
#include "vspinner.h"
#include "vstyle.h"
#include "vsuggestbutton.h"
#include "vtextedit.h"
#include "vtiplabel.h"
#include "vtitlebar.h"
#include "vverticalline.h"
#include "vwaterprogress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Vekta::Widget;
using Vekta::Gui::VPalette;

namespace {

// A card that lights up under the pointer, as the program's cards do.
class HoverCard : public VFrame
{
public:
    using VFrame::VFrame;

protected:
    // HoverEnter and HoverLeave only arrive when the widget has Qt::WA_Hover set. Every event
    // still reaches VFrame, so the base class keeps its own handling.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::HoverEnter)
            setBackgroundRole(VPalette::StrongBackground);
        else if (event->type() == QEvent::HoverLeave)
            setBackgroundRole(VPalette::ItemBackground);
        return VFrame::event(event);
    }
};

// A row of widgets side by side, without margins.
QHBoxLayout *rowLayout(QWidget *row, int spacing)
{
    // Zero margins keep the row aligned with the page's own margins instead of indenting it
    // further.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A thin bar without text at @p value percent.
QProgressBar *thinBar(QProgressBar *bar, int value)
{
    // A fixed 0..100 range lets the value be read directly as a percent, so 40 fills 40% of the
    // bar. The text is hidden because an 8 px bar is too short to show it.
    bar->setRange(0, 100);
    bar->setValue(value);
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    return bar;
}

VLabel *boundLabel(const QString &text, VFontSizeManager::SizeType size, QFont::Weight weight)
{
    auto *label = new VLabel(text);
    // QWidget::font() is const, so the weight is changed on a copy and then set back before the
    // size class is bound.
    QFont font = label->font();
    font.setWeight(weight);
    label->setFont(font);
    VFontSizeManager::instance()->bind(label, size);
    return label;
}

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : VMainWindow(parent)
{
    setObjectName(QStringLiteral("GalleryWindow"));
    setWindowTitle(QStringLiteral("Vekta Gallery"));
    initUI();
}

void GalleryWindow::initUI()
{
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Logs"));
    titlebar()->setMenu(menu);
    titlebar()->setIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    titlebar()->setAccessibleName(QStringLiteral("Gallery_TitleBar"));
    // A flat 30x30 back button sits at the left of the title bar, next to the icon.
    auto *back = new VIconButton(QStyle::SP_ArrowBack, this);
    back->setFlat(true);
    back->setFixedSize(30, 30);
    back->setAccessibleName(QStringLiteral("backwardButton"));
    titlebar()->addWidget(back, Qt::AlignLeft | Qt::AlignVCenter);
    titlebar()->setSeparatorVisible(true);

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(30, 20, 30, 20);
    pageLayout->setSpacing(14);
    pageLayout->addWidget(boundLabel(QStringLiteral("Choose a backup way"), VFontSizeManager::T3,
                                     QFont::DemiBold));
    auto *description = new VTipLabel(
        QStringLiteral("Back up the whole system, or only the data you pick. A long description "
                       "is cut at its end when it does not fit in one line of the page."));
    // With ElideRight, a description too long for one line ends in an ellipsis instead of
    // wrapping.
    description->setElideMode(Qt::ElideRight);
    description->setAccessibleName(QStringLiteral("Gallery_Description"));
    pageLayout->addWidget(description);
    pageLayout->addWidget(cardRow());
    pageLayout->addWidget(settingsGroup());
    pageLayout->addWidget(progressRow());
    // The stretch pushes the button row to the bottom of the page, however tall the rows above it
    // are.
    pageLayout->addStretch(1);
    pageLayout->addWidget(buttonRow());

    auto *central = new QWidget;
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(navigationColumn());
    row->addWidget(new VVerticalLine);
    // Stretch factor 1 gives the page all the width left over after the fixed-width navigation
    // column and the separator line.
    row->addWidget(page, 1);
    setCentralWidget(central);
}

QWidget *GalleryWindow::navigationColumn()
{
    auto *view = new VListView;
    auto *model = new QStandardItemModel(view);
    view->setModel(model);
    // The fixed width stops the navigation column from growing when the window is resized.
    view->setFixedWidth(156);
    view->setItemSize(QSize(120, 92));
    view->setSpacing(10);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundType(VStyledItemDelegate::BackgroundType(258));
    view->setAccessibleName(QStringLiteral("Gallery_Navigation"));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QList<QPair<QString, QStyle::StandardPixmap>> entries = {
        {QStringLiteral("Backup"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Restore"), QStyle::SP_BrowserReload},
        {QStringLiteral("Reset"), QStyle::SP_DialogResetButton}};
    for (const auto &entry : entries) {
        auto *item = new QStandardItem(entry.first);
        // The item is appended before its index is used, because item->index() is only valid once
        // the item belongs to a model.
        model->appendRow(item);
        auto *card = new HoverCard;
        card->setAccessibleName(QStringLiteral("Gallery_Nav_") + entry.first);
        auto *layout = new QVBoxLayout(card);
        auto *icon = new VLabel;
        icon->setPixmap(style()->standardIcon(entry.second).pixmap(28, 28));
        icon->setAlignment(Qt::AlignCenter);
        auto *text = new VLabel(entry.first);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(icon);
        layout->addWidget(text);
        // Only the first entry, Backup, starts highlighted, matching the current index that is set
        // to row 0 below.
        card->setBackgroundRole(entry.first == QLatin1String("Backup") ? VPalette::StrongBackground
                                                                        : VPalette::NoType);
        // The card is drawn over the item's cell, and the view takes ownership of it.
        view->setIndexWidget(item->index(), card);
    }
    view->setCurrentIndex(model->index(0, 0));
    return view;
}

VFrame *GalleryWindow::makeCard(const QString &title, const QString &description,
                                QStyle::StandardPixmap icon)
{
    auto *card = new HoverCard;
    // This attribute is what makes HoverCard's event() receive the hover events that switch its
    // background.
    card->setAttribute(Qt::WA_Hover);
    card->setBackgroundRole(VPalette::ItemBackground);
    card->setAccessibleName(QStringLiteral("Gallery_Card_") + title);
    auto *layout = new QHBoxLayout(card);
    const int margin = style()->pixelMetric(QStyle::PixelMetric(VStyle::PM_ContentsMargins));
    // The horizontal margins are 6 px wider than the style's metric: a metric of 10 gives 16, 10,
    // 16, 10.
    layout->setContentsMargins(margin + 6, margin, margin + 6, margin);
    layout->setSpacing(14);
    auto *iconLabel = new VLabel;
    iconLabel->setPixmap(style()->standardIcon(icon).pixmap(36, 36));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(boundLabel(title, VFontSizeManager::T5, QFont::Medium));
    auto *tip = new VTipLabel(description);
    tip->setWordWrap(true);
    VFontSizeManager::instance()->bind(tip, VFontSizeManager::T7);
    texts->addWidget(tip);
    // AlignTop keeps the icon level with the title when the description wraps onto several lines.
    layout->addWidget(iconLabel, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    return card;
}

QWidget *GalleryWindow::cardRow()
{
    auto *row = new QWidget;
    QHBoxLayout *layout = rowLayout(row, 12);
    layout->addWidget(makeCard(QStringLiteral("System Backup"),
                               QStringLiteral("A new backup point of the whole system"),
                               QStyle::SP_ComputerIcon));
    layout->addWidget(makeCard(QStringLiteral("Data Backup"),
                               QStringLiteral("Chosen folders, copied to a partition"),
                               QStyle::SP_DirIcon));
    return row;
}

QWidget *GalleryWindow::settingsGroup()
{
    auto *rows = new QVBoxLayout;
    // Each row gets a 120 px name column, so all the fields start in one vertical line.
    auto addRow = [rows](const QString &label, QWidget *field) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 6, 12, 6);
        auto *name = new VLabel(label);
        name->setFixedWidth(120);
        layout->addWidget(name);
        layout->addWidget(field, 1);
        rows->addWidget(row);
    };
    auto *combo = new VComboBox;
    combo->addItems({QStringLiteral("sdb1 (ext4, 118 GB free)"), QStringLiteral("sdc1 (xfs)")});
    addRow(QStringLiteral("Storage"), combo);
    auto *note = new VLineEdit;
    note->setPlaceholderText(QStringLiteral("Optional"));
    // The note is capped at 40 characters.
    note->setMaxLength(40);
    addRow(QStringLiteral("Note"), note);
    auto *chooser = new VFileChooserEdit;
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setPlaceholderText(QStringLiteral("Select a Directory"));
    addRow(QStringLiteral("Directory"), chooser);
    auto *error = new VTipLabel(QStringLiteral("Insufficient disk space on the device"));
    // The palette is copied, changed and set back through the helper, so only this one label's tip
    // text takes the fixed color.
    VPalette red = VPaletteHelper::instance()->palette(error);
    red.setBrush(VPalette::TipText, QColor(0xd1, 0x24, 0x2f));
    VPaletteHelper::instance()->setPalette(error, red);
    addRow(QStringLiteral("Tip"), error);

    auto *group = new VBackgroundGroup(rows);
    group->setItemSpacing(1);
    // Item spacing 1 leaves a thin gap between the rows of the group.
    group->setUseWidgetBackground(false);
    group->setAccessibleName(QStringLiteral("Gallery_SettingsGroup"));
    return group;
}

QWidget *GalleryWindow::progressRow()
{
    auto *row = new QWidget;
    QHBoxLayout *layout = rowLayout(row, 18);

    auto *water = new VWaterProgress;
    water->setFixedSize(72, 72);
    // The water indicator shows 64 and is started at once, so it animates while the window is
    // open.
    water->setValue(64);
    water->start();
    layout->addWidget(water);

    auto *bars = new QVBoxLayout;
    bars->setSpacing(10);
    bars->addWidget(thinBar(new VProgressBar, 40));
    // The values 32 and 78 lie on either side of the threshold at 50, so the two bars fall into
    // different threshold ranges.
    for (const int value : {32, 78}) {
        auto *usage = new VColoredProgressBar;
        usage->addThreshold(0, QColor(0x2f, 0xa8, 0x4f));
        usage->addThreshold(50, QColor(0xe5, 0x48, 0x4d));
        bars->addWidget(thinBar(usage, value));
    }
    layout->addLayout(bars, 1);

    auto *busy = new QHBoxLayout;
    auto *spinner = new VSpinner;
    spinner->setFixedSize(24, 24);
    spinner->start();
    busy->addWidget(spinner);
    busy->addWidget(new VTipLabel(QStringLiteral("Calculating file size...")));
    layout->addLayout(busy);

    // The popup is a fixed 150x72 translucent blur panel holding a label. It shares the 72 px
    // height of the water indicator and the notes field, which keeps the row even.
    auto *popup = new VBlurEffectWidget;
    popup->setBlendMode(VBlurEffectWidget::TranslucentBlend);
    popup->setFixedSize(150, 72);
    auto *popupLayout = new QVBoxLayout(popup);
    popupLayout->addWidget(new VLabel(QStringLiteral("Help popup")));
    auto *notes = new VTextEdit;
    notes->setPlaceholderText(QStringLiteral("Notes"));
    notes->setFixedHeight(72);
    layout->addWidget(notes, 1);
    layout->addWidget(popup);
    return row;
}

QWidget *GalleryWindow::buttonRow()
{
    auto *row = new QWidget;
    QHBoxLayout *layout = rowLayout(row, 10);

    auto *box = new VButtonBox;
    box->setAccessibleName(QStringLiteral("Gallery_ButtonBox"));
    QList<VButtonBoxButton *> tabs;
    for (const QString &text : {QStringLiteral("System"), QStringLiteral("Data"), QStringLiteral("Clone")})
        tabs.append(new VButtonBoxButton(text));
    // The buttons get ids equal to their positions, 0 to 2, and the first one, System, starts
    // checked.
    box->setButtonList(tabs, true);
    for (int i = 0; i < tabs.size(); ++i)
        box->setId(tabs.at(i), i);
    tabs.first()->setChecked(true);
    layout->addWidget(box);

    // The toolkit's own pixmap value is cast to QStyle::StandardPixmap so it can pass through the
    // standard icon button constructor.
    auto *add = new VIconButton(QStyle::StandardPixmap(VStyle::SP_IncreaseElement));
    add->setAccessibleName(QStringLiteral("Gallery_Add"));
    add->setIconSize(QSize(16, 16));
    layout->addWidget(add);
    // The stretch pushes Cancel and Next to the right end of the row.
    layout->addStretch(1);

    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    // Both buttons share the same minimum size, so they stay equal in width.
    cancel->setMinimumSize(120, 36);
    auto *next = new VSuggestButton(QStringLiteral("Next"));
    next->setMinimumSize(120, 36);
    layout->addWidget(cancel);
    layout->addWidget(next);
    return row;
}

QWidget *GalleryWindow::showSampleDialog()
{
    auto *dialog = new VDialog(this);
    // The dialog frees itself when closed, so the returned pointer becomes stale after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAccessibleName(QStringLiteral("Gallery_RestoreDialog"));
    dialog->setTitle(QStringLiteral("Restore"));
    dialog->setMessage(QStringLiteral("Your current system will be restored, and your data may be "
                                      "affected. Are you sure you want to restore your system?"));
    dialog->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    dialog->addButton(QStringLiteral("Cancel"));
    dialog->moveToCenter();
    dialog->addButton(QStringLiteral("Restore"), true, VDialog::WarningButton);
    // show() returns at once instead of running a modal loop. The dialog is returned so a caller
    // can, for example, grab its image.
    dialog->show();
    return dialog;
}
