/*
 * Lays out one row's delete button, left-aligned and with its tool tip, and makes its spinner. The
 * process-wide s_deleteRunning flag is handed to the base class.
 */
#include "deletewidget.h"

#include <QHBoxLayout>
#include <QPushButton>

bool DeleteWidget::s_deleteRunning = false;

DeleteWidget::DeleteWidget(QWidget *parent)
    : BackupRowActionWidget(s_deleteRunning, parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);

    makeDeleteButton();
    m_deleteBtn->setToolTip(tr("Delete"));
    layout->addWidget(m_deleteBtn);
    makeSpinner();
}

DeleteWidget::~DeleteWidget() = default;
