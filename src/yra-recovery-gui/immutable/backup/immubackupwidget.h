#pragma once

#include <QWidget>

namespace Vekta {
namespace Widget {
class VLabel;
}
}

/**
 * The backup module's start page: the user chooses a backup way (system
 * backup, data backup or system clone). The page only reports the choice;
 * the module carries it out.
 */
class ImmuBackupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImmuBackupWidget(QWidget *parent = nullptr);

    /// Facts of the system disks that decide whether a system clone can be
    /// made; the module sets them once, right after making the page.
    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setLvmOnCrypt(bool lvmOnCrypt);

Q_SIGNALS:
    void notifySystemBackup();
    void notifyDataBackup();
    void notifySystemClone();

private:
    void initUI();

    Vekta::Widget::VLabel *m_title = nullptr;
    bool m_lvmOnCrypt = false;
    bool m_encryptedOrLvm = false;
};
