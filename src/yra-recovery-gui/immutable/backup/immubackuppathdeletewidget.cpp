/*
 * Builds the delete cell of one path-table row: a left-aligned layout with a delete button and a
 * hidden 24×24 spinner. Pressing the button swaps it for the running spinner and emits the row's
 * identifier. The page that receives the signal drops the row, and nothing here shows the button
 * again.
 */
#include "immubackuppathdeletewidget.h"

#include "vspinner.h"

#include <QHBoxLayout>
#include <QPushButton>

using Vekta::Widget::VSpinner;

ImmuBackupPathDeleteWidget::ImmuBackupPathDeleteWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);

    m_deleteButton = new QPushButton;
    m_deleteButton->setStyleSheet(QStringLiteral(
        "QPushButton {color: #0081FF;border: none;background-color: transparent;"
        "image:url(:/resources/icons/delete.svg);}"));
    m_deleteButton->setFocusPolicy(Qt::StrongFocus);
    m_deleteButton->setAccessibleName(QStringLiteral("ImmuBackupPathDeleteWidget_deleteBtn"));
    layout->addWidget(m_deleteButton);

    m_spinner = new VSpinner;
    m_spinner->setFixedSize(24, 24);
    m_spinner->setVisible(false);
    m_spinner->setAccessibleName(QStringLiteral("ImmuBackupPathDeleteWidget_VSpinner"));
    layout->addWidget(m_spinner);

    connect(m_deleteButton, &QPushButton::clicked, this, &ImmuBackupPathDeleteWidget::onDelete);
}

// The path is kept here, but the signal carries only the identifier.
void ImmuBackupPathDeleteWidget::setPathInfo(const QString &opID, const QString &path)
{
    m_opID = opID;
    m_path = path;
}

void ImmuBackupPathDeleteWidget::onDelete()
{
    m_deleteButton->setVisible(false);
    m_spinner->setVisible(true);
    m_spinner->start();
    Q_EMIT deleteBackupPathClicked(m_opID);
}
