/*
 * A selectable card for a backup, restore or advanced choice, shown either as a row or as a card.
 * The constructor makes the labels without placing them. setItemLayout picks the form, and
 * initLayout builds it, so setItemLayout must come first. Hover swaps the background role and
 * refreshes the description's tool tip. A mouse release checks the card and emits clicked(true).
 * Labels have no parent until a layout takes them, which is why the destructor and showWhenPlaced
 * look at the parent.
 */
#include "itemframe.h"

#include "utils.h"
#include "vlabel.h"
#include "vtiplabel.h"
#include "widgetfont.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Gui::VPalette;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VTipLabel;

namespace {

const QSize CheckMarkSize(20, 20);
const int DescriptionWidth = 490;

// Shows @p widget, or, before a layout has placed it, lets it show with the
// card later: shown without a parent it would open as a window of its own.
void showWhenPlaced(QWidget *widget)
{
    if (widget->parentWidget())
        widget->show();
    else
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

// Gives @p label a palette whose BrightText role is @p color in all groups.
void setBrightText(QWidget *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setBrush(QPalette::BrightText, QBrush(color));
    label->setPalette(palette);
}

} // namespace

ItemFrame::ItemFrame(const QString &title, const QString &description, const QString &iconPath,
                     QWidget *parent)
    : VFrame(parent)
    , m_titleLabel(new VLabel(title))
    , m_descriptionLabel(new VTipLabel())
    , m_description(description)
    , m_iconLabel(new VLabel())
    , m_checkPixmap(Utils::hidpiPixmap(QStringLiteral(":/resources/icons/radio_button.svg"),
                                       CheckMarkSize))
    , m_checkedIconLabel(new VLabel())
{
    Q_UNUSED(iconPath)
    setObjectName(QStringLiteral("ItemFrame"));
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T3);
    m_descriptionLabel->setText(description);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_checkedIconLabel->setFixedSize(CheckMarkSize);

    // The width stays as the contents give it, while the height grows with the container.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_Hover, true);
    setLineWidth(0);
    setBackgroundRole(VPalette::ItemBackground);
    // A card without a description has nothing else to offer where its
    // title is cut: the title is its tool tip.
    if (description.isEmpty())
        setToolTip(title);
}

ItemFrame::~ItemFrame()
{
    // Labels that no layout took are no children of the card yet.
    for (QWidget *label : {static_cast<QWidget *>(m_titleLabel),
                           static_cast<QWidget *>(m_descriptionLabel),
                           static_cast<QWidget *>(m_iconLabel),
                           static_cast<QWidget *>(m_checkedIconLabel)}) {
        // A label that a layout took has the card as its parent and is deleted with it, so only
        // the labels without a parent are freed here.
        if (!label->parent())
            delete label;
    }
}

void ItemFrame::setItemLayout(int layoutId)
{
    // The id is only stored here; initLayout builds the layout from it.
    m_layout = layoutId;
}

void ItemFrame::initLayout()
{
    // An unknown id logs a warning and leaves the card with no layout, so its labels stay without
    // a parent.
    switch (m_layout) {
    case BackupRowLayout:
    case RestoreRowLayout:
    case AdvancedRowLayout:
        initHorizontalLayout();
        break;
    case BackupCardLayout:
    case RestoreCardLayout:
    case AdvancedCardLayout:
        initVerticalLayout();
        break;
    default:
        qWarning().nospace() << "ItemFrame::initLayout, invalid layout, m_layout = " << m_layout;
        break;
    }
}

void ItemFrame::initVerticalLayout()
{
    auto *mainLayout = new QVBoxLayout(this);

    auto *checkRow = new QHBoxLayout;
    checkRow->addStretch();
    checkRow->addWidget(m_checkedIconLabel);
    mainLayout->addLayout(checkRow);

    mainLayout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    mainLayout->addSpacing(10);

    auto *textColumn = new QVBoxLayout;
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
    WidgetFont::apply(m_titleLabel, 18, QFont::DemiBold, VFontSizeManager::T4);
    textColumn->addWidget(m_titleLabel);

    // A description hidden before the layout existed is hidden explicitly, so it stays hidden when
    // the card shows.
    if (!m_descriptionVisible)
        m_descriptionLabel->hide();
    m_descriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_descriptionLabel->setWordWrap(true);
    WidgetFont::apply(m_descriptionLabel, 12, QFont::Normal, VFontSizeManager::T5);
    textColumn->addWidget(m_descriptionLabel);

    mainLayout->addLayout(textColumn);
    mainLayout->setSpacing(0);
}

void ItemFrame::initHorizontalLayout()
{
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
    WidgetFont::apply(m_titleLabel, 17, QFont::DemiBold, VFontSizeManager::T4);
    // Only the row form sets BrightText to black; the card form keeps the palette as it is.
    setBrightText(m_titleLabel, Qt::black);

    m_descriptionLabel->setAlignment(Qt::AlignLeft);
    setBrightText(m_descriptionLabel, Qt::black);
    m_descriptionLabel->setWordWrap(true);
    // The fixed width of 490 is also the width that updateDescriptionToolTip measures against.
    m_descriptionLabel->setFixedWidth(DescriptionWidth);
    m_descriptionLabel->setElideMode(Qt::ElideRight);
    WidgetFont::apply(m_descriptionLabel, 12, QFont::ExtraLight, VFontSizeManager::T7);

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    mainLayout->addLayout(row);

    auto *leftPart = new QHBoxLayout;
    leftPart->setSpacing(0);
    leftPart->setContentsMargins(10, 0, 0, 0);
    leftPart->addWidget(m_iconLabel, 0, Qt::AlignLeft);
    auto *textColumn = new QVBoxLayout;
    textColumn->setSpacing(0);
    textColumn->addStretch();
    textColumn->addWidget(m_titleLabel);
    textColumn->addSpacing(3);
    textColumn->addWidget(m_descriptionLabel);
    textColumn->addStretch();
    leftPart->addLayout(textColumn);
    row->addLayout(leftPart);

    auto *rightPart = new QVBoxLayout;
    rightPart->addWidget(m_checkedIconLabel, 0, Qt::AlignTop);
    // The stretch below keeps the check mark at the top right of the row.
    rightPart->addStretch();
    // Right to left, the check mark keeps its distance from the other side.
    if (Utils::isUyghurLocale())
        rightPart->setContentsMargins(10, 10, 0, 0);
    else
        rightPart->setContentsMargins(0, 10, 10, 0);
    row->addLayout(rightPart);
}

void ItemFrame::setIconPixmap(const QString &path, const QSize &size)
{
    m_iconLabel->setPixmap(Utils::hidpiPixmap(path, size));
}

void ItemFrame::setChecked(bool checked)
{
    m_isChecked = checked;
    // Unchecking clears the pixmap but keeps the label. The label's fixed 20 x 20 size keeps its
    // space, so the layout does not shift.
    if (checked)
        showCheckMark();
    else
        m_checkedIconLabel->setPixmap(QPixmap());
}

bool ItemFrame::isChecked() const
{
    return m_isChecked;
}

void ItemFrame::setSelected(bool selected)
{
    // Selection is only a stored flag; nothing on screen changes here.
    m_isSelected = selected;
}

bool ItemFrame::isSelected() const
{
    return m_isSelected;
}

void ItemFrame::setDescriptionVisible(bool visible)
{
    m_descriptionVisible = visible;
    // Showing goes through showWhenPlaced, because before the layout exists the label has no
    // parent and would open as a window of its own.
    if (visible)
        showWhenPlaced(m_descriptionLabel);
    else
        m_descriptionLabel->hide();
}

void ItemFrame::setFrameAccessibleName(const QString &name)
{
    setAccessibleName(name);
}

void ItemFrame::setTitleAccessibleName(const QString &name)
{
    m_titleLabel->setAccessibleName(name);
}

void ItemFrame::setDescriptionAccessibleName(const QString &name)
{
    m_descriptionLabel->setAccessibleName(name);
}

void ItemFrame::setIconAccessibleName(const QString &name)
{
    m_iconLabel->setAccessibleName(name);
}

void ItemFrame::setCheckIconAccessibleName(const QString &name)
{
    m_checkedIconLabel->setAccessibleName(name);
}

bool ItemFrame::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        setBackgroundRole(VPalette::StrongBackground);
        // The tool tip is worked out again on every hover, since the label's width or font may
        // have changed since the last one.
        updateDescriptionToolTip(m_description);
        break;
    case QEvent::HoverLeave:
        setBackgroundRole(VPalette::ItemBackground);
        break;
    case QEvent::MouseButtonRelease:
        // A disabled card ignores the click, but the event still goes on to VFrame below.
        if (isEnabled())
            checkByRelease();
        break;
    default:
        break;
    }
    // Every event reaches VFrame, whichever case matched, so the base class still handles hover
    // and mouse input.
    return VFrame::event(event);
}

void ItemFrame::updateDescriptionToolTip(const QString &text)
{
    const QString elided = QFontMetrics(m_descriptionLabel->font())
                               .elidedText(text, Qt::ElideRight, m_descriptionLabel->width(),
                                           Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignBottom);
    // U+2026 is the ellipsis that elidedText inserts. For example, a description 600 pixels wide
    // in the 490-pixel label is cut, contains the ellipsis and gets the full text as its tool tip.
    if (elided.contains(QChar(0x2026)))
        m_descriptionLabel->setToolTip(text);
    else
        m_descriptionLabel->setToolTip(QString());
}

void ItemFrame::checkByRelease()
{
    // A click never unchecks. Releasing on a card that is already checked emits clicked again
    // without redrawing the mark.
    if (!m_isChecked) {
        showCheckMark();
        m_isChecked = true;
    }
    Q_EMIT clicked(true);
}

void ItemFrame::showCheckMark()
{
    // The label is shown as well, because setDescriptionVisible-style hiding or a missing parent
    // may have left it hidden.
    showWhenPlaced(m_checkedIconLabel);
    m_checkedIconLabel->setPixmap(m_checkPixmap);
}
