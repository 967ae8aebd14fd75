#pragma once

#include <QItemDelegate>

/**
 * The cells of the partition chooser's list: the disk's label in a header
 * row; in a partition row the radio button, the partition icon and name,
 * the capacity and the free space.
 */
class SelectPartitionItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit SelectPartitionItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    /// The row whose radio button is drawn filled.
    int m_selectedRow = 0;
    int m_rowHeight = 0;
    QList<int> m_columnWidths;

private:
    /// Draws @p path at @p size at the left of @p rect, centred in the row.
    QPixmap drawIcon(QPainter *painter, const QRect &rect, const QString &path, const QSize &size) const;
};
