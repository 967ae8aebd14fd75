/*
 * Builds the tip row from four widgets made once: the spinner, the icon, a 3-pixel spacer and the
 * text. All except the text start hidden. At first the layout holds only the text. setStatus()
 * empties the row and adds back the widgets of the chosen status in order. setSpinnerRunning() and
 * setPixmap() change the spinner and the icon without touching the layout.
 */
#include "tipswidget.h"

#include "vlabel.h"
#include "vspinner.h"

#include <QHBoxLayout>

using Vekta::Widget::VLabel;
using Vekta::Widget::VSpinner;

TipsWidget::TipsWidget(QWidget *parent)
    : QWidget(parent)
{
    initUI();
    initLayout();
}

void TipsWidget::initUI()
{
    m_spinner = new VSpinner(this);
    m_spinner->setFixedSize(16, 16);
    m_spinner->setFocusPolicy(Qt::NoFocus);
    m_spinner->hide();
    m_iconLabel = new VLabel(this);
    m_iconLabel->hide();
    m_textLabel = new VLabel(this);
    m_spacerLabel = new VLabel(this);
    m_spacerLabel->setFixedWidth(3);
    m_spacerLabel->hide();
}

void TipsWidget::initLayout()
{
    m_layout = new QHBoxLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_textLabel, 0, Qt::AlignLeft);
    setLayout(m_layout);
}

void TipsWidget::setText(const QString &text)
{
    m_textLabel->setText(text);
}

void TipsWidget::setPixmap(const QPixmap &pixmap)
{
    m_iconLabel->setPixmap(pixmap);
}

void TipsWidget::setSpinnerRunning(bool running)
{
    // Visibility and animation are switched together, so the spinner runs only while it is shown.
    m_spinner->setVisible(running);
    if (running)
        m_spinner->start();
    else
        m_spinner->stop();
}

void TipsWidget::setStatus(int status)
{
    // Every widget is removed first so each status rebuilds the row from scratch in its own order;
    // removeWidget leaves alone a widget that is not in the layout.
    for (QWidget *widget : {static_cast<QWidget *>(m_iconLabel), static_cast<QWidget *>(m_textLabel),
                            static_cast<QWidget *>(m_spacerLabel), static_cast<QWidget *>(m_spinner)})
        m_layout->removeWidget(widget);
    m_layout->setContentsMargins(0, 0, 0, 0);

    switch (status) {
    case TextOnly:
        m_layout->addWidget(m_textLabel, 0, Qt::AlignLeft);
        break;
    case Spinning:
        m_layout->addWidget(m_spinner, 0, Qt::AlignLeft);
        m_layout->addWidget(m_spacerLabel);
        m_layout->addWidget(m_textLabel, 0, Qt::AlignLeft);
        break;
    case WithIcon:
        m_layout->addWidget(m_iconLabel, 0, Qt::AlignLeft);
        m_layout->addWidget(m_spacerLabel);
        m_layout->addWidget(m_textLabel, 0, Qt::AlignLeft);
        break;
    // Any other value, for example 3, leaves the row empty, and the lines below hide the text,
    // spacer and icon.
    default:
        break;
    }
    // A widget that left the row stays where it was painted last unless it
    // is hidden; one that joins it shows.
    m_textLabel->setVisible(status == TextOnly || status == Spinning || status == WithIcon);
    // The spinner's visibility is left to setSpinnerRunning(), so in status 1 it shows only once
    // it has been started.
    m_spacerLabel->setVisible(status == Spinning || status == WithIcon);
    m_iconLabel->setVisible(status == WithIcon);
}
