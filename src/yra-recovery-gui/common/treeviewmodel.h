#pragma once

#include <QStandardItemModel>

/**
 * The flat two-column list, "Backup File" and "Time", of the classic pages'
 * backup lists. Views see only the rows appended through appendRow() since
 * the last clear(); the code that fills the model emits itemsIsReady() when
 * its rows are in.
 */
class TreeViewModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit TreeViewModel(QObject *parent = nullptr);

    void appendRow(const QList<QStandardItem *> &items);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void itemsIsReady();

private:
    int m_rowCount = 0;
};
