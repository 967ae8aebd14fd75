#include "immufactoryrestorewidget.h"

#include "vfontsizemanager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;

ImmuFactoryRestoreWidget::ImmuFactoryRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("ImmuFactoryRestoreWidget"));
    initUI();
    setFixedHeight(600);
}

void ImmuFactoryRestoreWidget::startRestore()
{
    Q_EMIT immuFactoryRestoreClicked();
}

void ImmuFactoryRestoreWidget::initUI()
{
    m_title = new QLabel(tr("Reset to factory settings"));
    m_title->setAccessibleName(QStringLiteral("yraImmuResetToFactorySettings"));
    m_title->setAlignment(Qt::AlignLeft);
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T3);
    QFont font = m_title->font();
    font.setWeight(QFont::Bold);
    m_title->setFont(font);

    m_startButton = new QPushButton(tr("Start Restore"));
    m_startButton->setFixedSize(170, 36);
    m_startButton->setAccessibleName(QStringLiteral("ResetToFactorySettings_StartRestore"));
    connect(m_startButton, &QPushButton::clicked, this, &ImmuFactoryRestoreWidget::startRestore);

    auto *titleRow = new QHBoxLayout;
    titleRow->addSpacing(12);
    titleRow->addWidget(m_title);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_startButton);
    buttonRow->addSpacing(12);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 28);
    layout->addLayout(titleRow);
    layout->addStretch();
    layout->addLayout(buttonRow);
}
