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
 * The widgets on a row (its buttons) are reached with the keyboard: Tab on
 * the table goes to the first of them on the current row (the first row
 * when none is current), Tab and Backtab go through them, past the last to
 * the widget after the table and before the first back to the table;
 * Space, Enter and Return press the button that has the focus.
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

private:
    /// The widgets of the row of @p index that Tab reaches, in their order.
    QWidgetList rowControls(const QModelIndex &index) const;
    /// The index of the row widget that holds @p widget.
    QModelIndex rowIndexOf(QWidget *widget) const;
    /// Gives the focus to the row controls of the current row.
    bool enterRow();
    /// Gives the focus to the widget after the table in the tab order.
    bool leaveForward();
    bool isRowInSight(const QModelIndex &index) const;
    std::optional<QSet<QModelIndex>> rowsInSight() const;
    QBrush rowBrush(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    BaseHeaderView *m_headerView;
    QPersistentModelIndex m_hoverIndex;
    QPersistentModelIndex m_pressedIndex;
    /// Set while the item view places the row widgets.
    bool m_placingRowWidgets = false;
    /// The rows in sight during that walk, found at its first question;
    /// none when every row counts.
    mutable bool m_rowsInSightKnown = false;
    mutable std::optional<QSet<QModelIndex>> m_rowsInSight;
};
