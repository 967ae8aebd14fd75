/*
 * Lays out a backup option card on ItemFrame: a check mark at the top right, the icon, then the
 * wrapped title and a fixed-size description. On each paint it sets the rounded card mask before
 * the frame draws.
 */
#include "immubackupframe.h"

#include "roundedcardmask.h"
#include "vlabel.h"
#include "vtiplabel.h"
#include "widgetfont.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;

ImmuBackupFrame::ImmuBackupFrame(const QString &title, const QString &description, const QString &iconPath,
                                 QWidget *parent)
    : ItemFrame(title, description, iconPath, parent)
{
    // The tooltip holds the whole description, which the fixed 200 by 60 label may not have room
    // for.
    m_descriptionLabel->setToolTip(description);
}

void ImmuBackupFrame::paintEvent(QPaintEvent *event)
{
    // The mask is set on every paint, just before the base frame draws.
    setRoundedCardMask(this);
    VFrame::paintEvent(event);
}

void ImmuBackupFrame::initVerticalLayout()
{
    auto *mainLayout = new QVBoxLayout(this);

    auto *checkRow = new QHBoxLayout;
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->addStretch();
    checkRow->addWidget(m_checkedIconLabel);
    mainLayout->addLayout(checkRow);
    // The negative spacing pulls the icon 10 pixels up toward the check row.
    mainLayout->addSpacing(-10);
    mainLayout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);

    auto *textLayout = new QVBoxLayout;
    textLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
    WidgetFont::apply(m_titleLabel, 18, QFont::DemiBold, VFontSizeManager::T4);
    textLayout->addWidget(m_titleLabel);

    // A hidden description still gets its alignment, font and size below, so showing it later
    // needs no further setup.
    if (!m_descriptionVisible)
        m_descriptionLabel->hide();
    m_descriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_descriptionLabel->setWordWrap(true);
    WidgetFont::apply(m_descriptionLabel, 12, QFont::Normal, VFontSizeManager::T5);
    m_descriptionLabel->setFixedSize(200, 60);
    textLayout->addSpacing(3);
    textLayout->addWidget(m_descriptionLabel, 0, Qt::AlignTop);

    mainLayout->addLayout(textLayout);
    // The spacing between items is set to zero, so the explicit addSpacing calls above are the
    // only gaps.
    mainLayout->setSpacing(0);
}
