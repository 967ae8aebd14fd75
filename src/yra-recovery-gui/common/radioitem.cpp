/*
 * Builds a settings row with a radio button over an optional content widget and a red tip label
 * below both. The content widget follows the radio's toggled signal, so it is enabled only while
 * the radio is checked. setItemVisible() switches the row between the radio part and the tip.
 */
#include "radioitem.h"

#include "vpalettehelper.h"
#include "vtiplabel.h"

#include <QRadioButton>
#include <QVBoxLayout>

using Vekta::Gui::VPalette;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VTipLabel;

RadioItem::RadioItem(QWidget *parent)
    : SettingsItem(parent)
    , m_contentLayout(new QVBoxLayout)
    , m_radioButton(new QRadioButton)
    , m_tipLabel(new VTipLabel(QString()))
    , m_mainLayout(new QVBoxLayout)
    , m_radioWidget(new QWidget)
{
    // The minimum size of 24 by 24 keeps the button clickable when it has no text.
    m_radioButton->setCheckable(true);
    m_radioButton->setMinimumSize(24, 24);

    m_tipLabel->hide();
    m_tipLabel->setWordWrap(true);
    m_tipLabel->setAlignment(Qt::AlignLeft);
    // Only the tip text brush is changed to red; the rest of the tip label's palette stays the
    // same.
    VPalette tipPalette = VPaletteHelper::instance()->palette(m_tipLabel);
    tipPalette.setBrush(VPalette::TipText, QBrush(Qt::red));
    VPaletteHelper::instance()->setPalette(m_tipLabel, tipPalette);

    auto *radioLayout = new QVBoxLayout(m_radioWidget);
    radioLayout->setContentsMargins(0, 0, 0, 0);
    radioLayout->addWidget(m_radioButton, 0, Qt::AlignVCenter);
    // The content layout is empty until setContentWidget() puts a widget in it.
    radioLayout->addLayout(m_contentLayout);

    m_mainLayout->addWidget(m_radioWidget);
    m_mainLayout->addWidget(m_tipLabel);
    setLayout(m_mainLayout);
}

QRadioButton *RadioItem::radioButton() const
{
    return m_radioButton;
}

QWidget *RadioItem::contentWidget() const
{
    return m_contentWidget;
}

void RadioItem::setText(const QString &text)
{
    m_radioButton->setText(text);
}

void RadioItem::setRadioAccessibleName(const QString &name)
{
    m_radioButton->setAccessibleName(name);
}

void RadioItem::setRadioToolTip(const QString &toolTip)
{
    m_radioButton->setToolTip(toolTip);
}

void RadioItem::setTipText(const QString &text)
{
    m_tipLabel->setText(text);
}

bool RadioItem::isChecked() const
{
    return m_radioButton->isChecked();
}

void RadioItem::setChecked(bool checked)
{
    // QRadioButton emits toggled only when its state changes, so the content is also enabled here
    // directly, in case the state was already the same.
    m_radioButton->setChecked(checked);
    // m_contentWidget is a QPointer, so it becomes null if the content widget is deleted
    // elsewhere, and then this step is skipped.
    if (m_contentWidget)
        m_contentWidget->setEnabled(checked);
}

void RadioItem::setContentWidget(QWidget *widget)
{
    if (m_contentWidget) {
        m_contentLayout->removeWidget(m_contentWidget);
        m_contentWidget->hide();
        m_contentWidget->setParent(nullptr);
        // After this the old widget no longer follows the radio and has no parent, so the caller
        // owns it.
        disconnect(m_radioButton, &QRadioButton::toggled, m_contentWidget, &QWidget::setEnabled);
    }
    m_contentWidget = widget;
    // Passing null only removes the current content.
    if (!widget)
        return;
    connect(m_radioButton, &QRadioButton::toggled, widget, &QWidget::setEnabled);
    // Copies the radio's current state onto the widget, because the connection acts only on later
    // toggles.
    widget->setEnabled(m_radioButton->isChecked());
    m_contentLayout->addWidget(widget);
}

void RadioItem::setItemVisible(bool visible)
{
    // Exactly one of the radio part and the tip is shown at any time.
    m_radioWidget->setVisible(visible);
    m_tipLabel->setVisible(!visible);
}
