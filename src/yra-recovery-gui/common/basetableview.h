#pragma once

#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeView>

#include <optional>

class BaseHeaderView;

/**
 * The flat table of the program: a tree view without root decoration on a
 * faint panel with rounded bottom corners, each row on a faint rounded
 * background of its own that lightens under the pointer and takes the
 * highlight colour when selected. The cells are painted by the delegate
 * that the owner installs; the header is a BaseHeaderView.
 *
 * The widgets on the rows (their buttons) are reached with the keyboard, in
 * the order of the rows and of their columns, also those of rows filled in
 * after the window was built and of rows out of sight, which come into
 * sight. Tab goes from the widget before the table (the header) to the
 * first row's widgets, from a table that has the focus to those of its
 * current row, and past the last row's to the widget after the table;
 * Backtab goes the other way, from below the table to the last row's
 * widgets and past the first row's to the table, when it takes the focus
 * by Tab, else to the widget before it. Space, Enter and Return press the
 * button that has the focus.
 */
class BaseTableView : public QTreeView
{
    Q_OBJECT

public:
    explicit BaseTableView(QWidget *parent = nullptr);

    /// Passes the check-all state on to the header.
    void setCheckState(Qt::CheckState state);

    /// The cell's rectangle in the viewport; none for a row out of sight
    /// while the row widgets are being placed.
    QRect visualRect(const QModelIndex &index) const override;

    /// Left inset of the row backgrounds; the program's tables use 10.
    int m_leftMargin = 0;

Q_SIGNALS:
    /// The header's check-all box was clicked; carries its new state.
    void checkAllChanged(Qt::CheckState checkState);

protected:
    /// A table on @p header, which the view takes over.
    BaseTableView(BaseHeaderView *header, QWidget *parent);

    /// The rounded background of the row painted with @p option.
    virtual QRectF rowBackground(const QStyleOptionViewItem &option) const;

    /// The item under the pointer, invalid when there is none.
    QModelIndex hoverIndex() const;

    /// Opacity of the faint panel behind the whole table.
    qreal m_panelOpacity = 0.02;
    /// Whether the panel takes its colour from the application's palette
    /// rather than from the table's own.
    bool m_panelFromApplicationPalette = false;

    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The row widgets of the row of @p index, in the order of the columns.
    QWidgetList rowWidgets(const QModelIndex &index) const;
    /// The widgets of the row of @p index that Tab reaches, in their order.
    QWidgetList rowControls(const QModelIndex &index) const;
    /// The index of the row widget that holds @p widget.
    QModelIndex rowIndexOf(QWidget *widget) const;
    /// The first and the last row on show; invalid without rows.
    QModelIndex firstRow() const;
    QModelIndex lastRow() const;
    /// Gives the focus to the first control (@p next) or the last of the
    /// first row with controls from @p row on, downwards (@p next) or
    /// upwards, bringing it into sight.
    bool enterRows(QModelIndex row, bool next);
    /// Gives the focus to the next or the previous control from @p focus on.
    bool moveFromRow(QWidget *focus, bool next);
    /// Gives the focus to the widget after the table in the tab order.
    bool leaveForward();
    /// Gives the focus to the table when Tab reaches it, else to the widget
    /// before it in the tab order.
    bool leaveBackward();
    /// Puts the controls of the row widget of @p index into the window's
    /// focus chain after those of the rows above, or after the table.
    void chainRowWidget(const QModelIndex &index);
    /// The last control of the rows and columns before @p index, or null.
    QWidget *lastControlBefore(const QModelIndex &index) const;
    bool isRowInSight(const QModelIndex &index) const;
    std::optional<QSet<QModelIndex>> rowsInSight() const;
    QBrush rowBrush(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    BaseHeaderView *m_headerView;
    /// Set while the table moves the focus through its rows itself.
    bool m_movingFocus = false;
    QPersistentModelIndex m_hoverIndex;
    QPersistentModelIndex m_pressedIndex;
    /// Set while the item view places the row widgets.
    bool m_placingRowWidgets = false;
    /// The rows in sight during that walk, found at its first question;
    /// none when every row counts.
    mutable bool m_rowsInSightKnown = false;
    mutable std::optional<QSet<QModelIndex>> m_rowsInSight;
};
