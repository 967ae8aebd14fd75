#pragma once

#include "vguiapplicationhelper.h"

#include <QStringList>
#include <QWidget>

class QPushButton;
class QStandardItemModel;

namespace Vekta {
namespace Widget {
class VLabel;
class VListView;
}
}

/**
 * The backup module's start page: the user checks one of three cards
 * (system backup, data backup, system clone) and confirms with "Next". The
 * page only reports the choice; the module carries it out. Before it asks
 * for a system clone the page makes sure one can be made here.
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

    /// A modal warning with the page as its parent.
    void showWarningDialog(const QString &message);

Q_SIGNALS:
    void notifySystemBackup();
    void notifyDataBackup();
    void notifySystemClone();

public Q_SLOTS:
    void onThemeChange(Vekta::Gui::VGuiApplicationHelper::ColorType themeType);
    void onItemChanged(bool checked);
    void systemCloneItemClicked();

private:
    void initUI();
    void initCards();
    void onNext();

    Vekta::Widget::VListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    Vekta::Widget::VLabel *m_title = nullptr;
    QPushButton *m_nextButton = nullptr;
    Vekta::Gui::VGuiApplicationHelper *m_guiHelper = nullptr;
    QStringList m_iconPaths;
    bool m_lvmOnCrypt = false;
    bool m_encryptedOrLvm = false;
};
