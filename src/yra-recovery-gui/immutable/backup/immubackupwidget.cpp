#include "immubackupwidget.h"

#include "vfontsizemanager.h"
#include "vlabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

ImmuBackupWidget::ImmuBackupWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("immuBackupWidget"));
    initUI();
}

void ImmuBackupWidget::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_encryptedOrLvm = encryptedOrLvm;
}

void ImmuBackupWidget::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_lvmOnCrypt = lvmOnCrypt;
}

void ImmuBackupWidget::initUI()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 8, 0, 10);

    m_title = new VLabel(tr("Choose a backup way"));
    m_title->setAccessibleName(QStringLiteral("yraBackup_ChooseBackupWay"));
    m_title->setAlignment(Qt::AlignLeft);
    m_title->setFixedHeight(35);
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T3);
    QFont font = m_title->font();
    font.setWeight(QFont::Bold);
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(Qt::black));
    m_title->setPalette(palette);

    auto *titleLayout = new QHBoxLayout;
    titleLayout->setContentsMargins(12, 0, 0, 0);
    titleLayout->addWidget(m_title);
    mainLayout->addLayout(titleLayout);
    mainLayout->addStretch();
}
