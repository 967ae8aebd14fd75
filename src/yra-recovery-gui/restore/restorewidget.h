#pragma once

#include "classicstartpage.h"

#include <QStringList>

class QPushButton;
class QStandardItemModel;

namespace Vekta {
namespace Widget {
class VLabel;
class VListView;
class VSpinner;
} // namespace Widget
} // namespace Vekta

/**
 * The first page of the classic restore module: one card per way of
 * restoring (system, data, reset to factory settings), a tips line with a
 * spinner on which the module writes its messages, "Next" and, in the card
 * layout, a help icon whose hover shows a popup explaining the ways.
 *
 * The page starts nothing itself: "Next" emits the request of the card with
 * the check mark and the module answers it. The layout (row list 2001 or
 * card grid 2002) comes from the settings file.
 */
class RestoreWidget : public ClassicStartPage
{
    Q_OBJECT

public:
    explicit RestoreWidget(QWidget *parent = nullptr);

    /// Busy: the spinner turns beside @p tips and the cards and "Next" wait.
    /// Idle: both are usable again and a non-empty @p tips shows in red; an
    /// empty one hides the tips line.
    void setTips(bool busy, const QString &tips);
    /// A red message on the tips line; the busy state stays as it is.
    void setErrorInfo(const QString &errorInfo);

Q_SIGNALS:
    void notifySystemRestore();
    void notifyDataRestore();
    void notifyInitializeRestore();
    void notifyOtherRestore();

public Q_SLOTS:
    void onItemChanged(bool checked);

private:
    void initUI();
    void initCards(int layoutId);
    void initIconView();
    void initListView();
    void initHelpLabel();
    void initHelpDialog();
    int getRestoreUiLayoutType();
    void onNext();

    QStandardItemModel *m_model = nullptr;
    Vekta::Widget::VLabel *m_titleLabel = nullptr;
    Vekta::Widget::VListView *m_listView = nullptr;
    QPushButton *m_nextBtn = nullptr;
    QStringList m_iconList;
    Vekta::Widget::VLabel *m_errorLabel = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    bool m_isUyghurLocale = false;
    /// Whether the card of the V20 backups is offered; nothing sets it.
    bool m_showOtherWays = false;
};
