#pragma once

#include <QModelIndex>
#include <QTreeView>

class SelectPartitionHeaderView;
class SelectPartitionItemDelegate;

/**
 * The partition chooser's list: disks as header rows, each disk's
 * partitions below as one rounded block whose rows tint under the pointer
 * and while pressed, inside a light-grey frame.
 */
class SelectPartitionTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit SelectPartitionTreeView(QWidget *parent = nullptr);
    ~SelectPartitionTreeView() override;

    void setColumnWidths(const QList<int> &widths, const int &rowHeight);
    /// Draws the radio button of @p row filled.
    void setSelectedRow(int row);
    /// The partition's index in its disk's list and the disk key; -1 for a
    /// row that is not a partition.
    int getPartitionPos(const QModelIndex &index, int &partIndex, QString &deviceName);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QBrush rowBrush(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    SelectPartitionItemDelegate *m_itemDelegate = nullptr;
    SelectPartitionHeaderView *m_headerView = nullptr;
    /// Plain indexes: a rebuild of the list leaves them on their rows until
    /// the pointer's next event.
    QModelIndex m_hoverIndex;
    QModelIndex m_pressIndex;
};
