#pragma once

#include "backupinfo.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

class BaseTableView;
class QHBoxLayout;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;

namespace Vekta {
namespace Widget {
class VLabel;
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * What the classic restore module's pages for choosing one backup have in
 * common: a table of backups, oldest first, with a radio button in the first
 * column of each row and the record's operateID in the last, hidden column;
 * Cancel and "Start Restore" below it. Pressing a row, or clicking its radio
 * button, selects the record and enables Start; Start emits start() with a
 * copy of the selected record.
 *
 * A page keeps its own texts (translated in its own context), accessible
 * names and cells. In its initUI it makes the table with createTableView(),
 * sets it up with initTable() and makes the buttons with createButtonRow();
 * its setData() starts with clearRows() and lists each record with
 * appendRow().
 */
class BackupChoiceWidget : public QWidget
{
    Q_OBJECT

public:
    ~BackupChoiceWidget() override;

Q_SIGNALS:
    void cancel();
    /// A copy of the chosen record, which lives as long as the emission.
    void start(const BackupInfo &backupInfo);

public Q_SLOTS:
    void onThemeChange();
    /// Selects the row of @p index (selectRow()).
    virtual void onBackupFileChanged(const QModelIndex &index);
    /// A row's radio button: checked selects its row, unchecked disables Start.
    void onRadioClicked(bool checked);

protected:
    /// @p operateIdColumn is the table's last, hidden column.
    BackupChoiceWidget(int operateIdColumn, QWidget *parent);

    /// The red of the page's warning line.
    static QString warningStyleSheet();
    /// The record's start (seconds since the epoch) as local time.
    static QString startTimeText(const BackupInfo &info);

    /// Makes m_tableView on m_model, named @p accessibleName; a press on it
    /// selects a row.
    BaseTableView *createTableView(const QString &accessibleName);
    /// Whole rows, nothing selectable, no edits, frame, sorting or focus; the
    /// header items of @p headers (those from @p firstCentredColumn up to the
    /// hidden column centred vertically); 288 pixels high; the column
    /// @p widths; the identifier column hidden; rows inset by the radio
    /// column; no horizontal scroll bar, dragging or header changes.
    void initTable(const QStringList &headers, const QList<int> &widths, int firstCentredColumn);
    /// The warning line below the table, in warningStyleSheet().
    Vekta::Widget::VLabel *createWarningLabel(const QString &text, const QString &accessibleName);
    /// m_cancelBtn and m_startBtn (140 x 36, Start disabled), centred 10
    /// pixels apart; Cancel emits cancel(), Start emits start().
    QHBoxLayout *createButtonRow(const QString &cancelText, const QString &cancelName, const QString &startText,
                                 const QString &startName);

    /// Empties the table and the records, disables Start, and sorts
    /// @p backupInfoList in place, newest first (not stable), for the caller
    /// to list from its end.
    void clearRows(QList<BackupInfo> &backupInfoList);
    /// Selects the row of @p index: its record becomes the one Start hands
    /// on, and its radio button is checked. An index without a model item
    /// only logs, and selects nothing: false.
    bool selectRow(const QModelIndex &index);
    /// Keeps @p info under its operateID and appends the row of @p cells,
    /// whose first cell gets the row's radio button; returns the button.
    QRadioButton *appendRow(const BackupInfo &info, const QList<QStandardItem *> &cells);

    BaseTableView *m_tableView = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    Vekta::Widget::VSuggestButton *m_startBtn = nullptr;
    QStandardItemModel *m_model = nullptr;
    QMap<QString, BackupInfo> m_backupInfoMap;
    QString m_selectedOperateID;

private:
    void onStart();

    const int m_operateIdColumn;
};
