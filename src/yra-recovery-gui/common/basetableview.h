#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

class BaseHeaderView;

/**
 * The flat table of the program: a tree view without root decoration on a
 * faint panel with rounded bottom corners, each row on a faint rounded
 * background of its own that lightens under the pointer and takes the
 * highlight colour when selected. The cells are painted by the delegate
 * that the owner installs; the header is a BaseHeaderView.
 */
class BaseTableView : public QTreeView
{
    Q_OBJECT

public:
    explicit BaseTableView(QWidget *parent = nullptr);

    /// Passes the check-all state on to the header.
    void setCheckState(Qt::CheckState state);

    /// Left inset of the row backgrounds; the program's tables use 10.
    int m_leftMargin = 0;

Q_SIGNALS:
    /// The header's check-all box was clicked; carries its new state.
    void checkAllChanged(Qt::CheckState checkState);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    /// Shows the row widgets in sight and hides the others.
    void showRowWidgetsInSight();
    QRect rowRect(const QModelIndex &index) const;
    QBrush rowBrush(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    BaseHeaderView *m_headerView;
    QPersistentModelIndex m_hoverIndex;
    QPersistentModelIndex m_pressedIndex;
};
