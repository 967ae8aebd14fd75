#pragma once

#include "operateloginfo.h"
#include "vmainwindow.h"

#include <QList>

class BaseTableView;
class QStandardItemModel;

/**
 * The operation log: a window of its own with one table row per entry
 * (number, type, user, time, note). The main window makes it on first use
 * and fills it from the daemon's log at every opening.
 */
class LogDialog : public Vekta::Widget::VMainWindow
{
    Q_OBJECT

public:
    explicit LogDialog(QWidget *parent = nullptr);

    /// Replaces the rows; the numbering starts at 1 again.
    void setOperateLogs(const QList<OperateLogInfo> &logs);
    /// Shows the dialog at 780 by 560 in the middle of the primary screen,
    /// or maximized on a screen too small for that.
    void showDialog();

private:
    void initUI();
    void initTableView();
    static QString operateTypeText(int operateType);

    BaseTableView *m_tableView = nullptr;
    QStandardItemModel *m_model = nullptr;
};
