/*
 * Implements the navigation card's behaviour on top of ItemFrame. The card starts with no
 * background role. On hover it takes the strong background, and on leave it goes back to the item
 * background or to none, depending on isSelected(). A mouse release on an enabled card calls
 * checkByRelease(). Each paint applies the rounded mask before the frame paints. The vertical
 * layout stacks three things: the check-mark row, the centred icon and the wrapped title.
 */
#include "immubackupleftframe.h"

#include "roundedcardmask.h"
#include "vlabel.h"
#include "vtiplabel.h"
#include "widgetfont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Gui::VPalette;
using Vekta::Widget::VFontSizeManager;

ImmuBackupLeftFrame::ImmuBackupLeftFrame(const QString &title, const QString &description, const QString &iconPath,
                                         QWidget *parent)
    : ItemFrame(title, description, iconPath, parent)
{
    setBackgroundRole(VPalette::NoType);
}

bool ImmuBackupLeftFrame::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        setBackgroundRole(VPalette::StrongBackground);
        // The tooltip is rebuilt from the description label's current text on every hover entry,
        // so text set after construction is what it uses.
        updateDescriptionToolTip(m_descriptionLabel->text());
        break;
    case QEvent::HoverLeave:
        setBackgroundRole(isSelected() ? VPalette::ItemBackground : VPalette::NoType);
        break;
    case QEvent::MouseButtonRelease:
        if (isEnabled())
            checkByRelease();
        break;
    default:
        break;
    }
    // Every event, handled or not, still reaches VFrame::event; the switch only adds to the base
    // handling.
    return VFrame::event(event);
}

void ImmuBackupLeftFrame::paintEvent(QPaintEvent *event)
{
    // The mask is applied before the frame paints, on every paint event.
    setRoundedCardMask(this);
    VFrame::paintEvent(event);
}

void ImmuBackupLeftFrame::initVerticalLayout()
{
    auto *mainLayout = new QVBoxLayout(this);
    // The whole card, so that a title of three lines fits under the icon.
    mainLayout->setContentsMargins(0, 0, 0, 0);

    auto *checkRow = new QHBoxLayout;
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->addStretch();
    checkRow->addWidget(m_checkedIconLabel);
    mainLayout->addLayout(checkRow);
    // The negative spacing pulls the icon 25 pixels up into the check-mark row, so the mark
    // overlaps the icon's top instead of pushing it down.
    mainLayout->addSpacing(-25);
    mainLayout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);

    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
    WidgetFont::apply(m_titleLabel, 18, QFont::DemiBold, VFontSizeManager::T4);
    auto *textLayout = new QVBoxLayout;
    textLayout->addWidget(m_titleLabel);
    // A negative trailing spacing shrinks the text layout's height by 32 pixels, tightening the
    // card under the title.
    textLayout->addSpacing(-32);
    mainLayout->addLayout(textLayout);
    mainLayout->setSpacing(0);
}
