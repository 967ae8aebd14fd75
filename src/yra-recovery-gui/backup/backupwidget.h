#pragma once

#include "classicstartpage.h"
#include "vguiapplicationhelper.h"

#include <QStringList>

class QPushButton;
class QStandardItemModel;

namespace Vekta {
namespace Widget {
class VLabel;
class VListView;
} // namespace Widget
} // namespace Vekta

/**
 * The first page of the classic backup module: two cards, "System Backup"
 * and "Data Backup", and "Next", which tells the module the chosen way. The
 * settings file chooses between wide rows one under the other (layout 1001)
 * and square cards side by side with a help icon whose hover shows what the
 * two ways do (layout 1002).
 *
 * "Next" stays disabled until a card was chosen, and enabled afterwards; the
 * card with the check mark decides, wherever the arrow keys moved the list's
 * current row.
 */
class BackupWidget : public ClassicStartPage
{
    Q_OBJECT

public:
    explicit BackupWidget(QWidget *parent = nullptr);

    /// The layout id of the settings file (1001 or 1002), -1 when it
    /// cannot be read.
    int getBackupUiLayoutType();

Q_SIGNALS:
    void notifySystemBackup();
    void notifyDataBackup();

public Q_SLOTS:
    void onItemChanged(bool checked);

private:
    void initUI();
    void initListView();
    void initIconView();
    void initHelpTips();
    void initCards(int layout);
    void onNext();

    QStringList m_iconPaths;
    Vekta::Widget::VListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    Vekta::Gui::VGuiApplicationHelper *m_guiHelper = nullptr;
    Vekta::Widget::VLabel *m_title = nullptr;
    QPushButton *m_nextButton = nullptr;
    bool m_isUyghur = false;
};
