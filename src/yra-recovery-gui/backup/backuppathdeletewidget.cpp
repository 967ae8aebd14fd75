/*
 * A table cell with a delete button and a spinner. Pressing the button hides it, starts the
 * spinner and emits the row identifier given through setPathInfo. The widget never shows the
 * button again or stops the spinner by itself; that takes setDeleteButtonVisible and stopSpinner
 * from outside.
 */
#include "backuppathdeletewidget.h"

#include "vspinner.h"

#include <QHBoxLayout>
#include <QPushButton>

using Vekta::Widget::VSpinner;

BackupPathDeleteWidget::BackupPathDeleteWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);

    m_deleteButton = new QPushButton(this);
    m_deleteButton->setStyleSheet(QStringLiteral(
        "QPushButton {color: #0081FF;border: none;background-color: transparent;"
        "image:url(:/resources/icons/delete.svg);}"));
    m_deleteButton->setAccessibleName(QStringLiteral("BackupPathDeleteWidget_deleteBtn"));
    layout->addWidget(m_deleteButton);

    m_spinner = new VSpinner(this);
    m_spinner->setFixedSize(24, 24);
    m_spinner->setVisible(false);
    m_spinner->setAccessibleName(QStringLiteral("BackupPathDeleteWidget_VSpinner"));
    layout->addWidget(m_spinner);

    connect(m_deleteButton, &QPushButton::clicked, this, &BackupPathDeleteWidget::onDelete);
}

// Only opID leaves the widget, in the signal. The path is stored but not read by this file.
void BackupPathDeleteWidget::setPathInfo(const QString &opID, const QString &path)
{
    m_opID = opID;
    m_path = path;
}

void BackupPathDeleteWidget::setDeleteButtonVisible(bool visible)
{
    m_deleteButton->setVisible(visible);
}

// Hiding does not stop the animation; stopSpinner does that separately.
void BackupPathDeleteWidget::setSpinnerVisible(bool visible)
{
    m_spinner->setVisible(visible);
    if (visible)
        m_spinner->start();
}

void BackupPathDeleteWidget::stopSpinner()
{
    m_spinner->stop();
}

void BackupPathDeleteWidget::onDelete()
{
    m_deleteButton->setVisible(false);
    setSpinnerVisible(true);
    Q_EMIT deleteBackupPathClicked(m_opID);
}
