#pragma once

#include <QHeaderView>

/**
 * The column header of the partition chooser's list: a light-grey box with
 * rounded top corners, open at the bottom, with a thin separator before
 * every title.
 */
class SelectPartitionHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit SelectPartitionHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
