#pragma once

#include "vmainwindow.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QModelIndex>

class QLabel;
class SelectPartitionItemModel;
class SelectPartitionTreeView;

namespace Vekta {
namespace Widget {
class VLabel;
class VSpinner;
}
}

/**
 * The window in which the user picks the partition that holds the system
 * backups. The host fills it with the daemon's disk and partition list and
 * the current backup device; the dialog refuses header rows, partitions
 * mounted on /tmp and partitions with 1 GiB free or less itself, confirms a
 * change of location, and hands the chosen partition's object to the host
 * (destDeviceChange). The host answers every choice with one onShowResult
 * (13 when a daemon call failed: the check could not be asked for, or the
 * partition that passed it could not be made the location); meanwhile the
 * dialog shows "Calculating space...".
 *
 * Choices and results are matched in order: a result applies to the oldest
 * choice still waiting for one, so that a late answer never marks a row the
 * user chose after it.
 */
class SelectPartitionDialog : public Vekta::Widget::VMainWindow
{
    Q_OBJECT

public:
    explicit SelectPartitionDialog(QWidget *parent = nullptr);
    ~SelectPartitionDialog() override;

    /// Rebuilds the list from the daemon's partition JSON and marks the row
    /// of @p selectedUUID.
    void setData(QString &json, const QString &selectedUUID);
    void setCurrentUUID(const QString &uuid);
    void setStatusText(const QString &text);
    /// Sizes, places and shows the window, then fixes the column widths.
    void showDialog();

Q_SIGNALS:
    void destDeviceChange(QJsonObject jsonObject);

public Q_SLOTS:
    void onShowResult(int errorCode);
    void onSelectPartitionTreeViewClicked(QModelIndex index);

private:
    struct Choice {
        int row = -1;
        QString name;
    };

    void initUI();
    void showOutcome(int errorCode, const Choice &choice);
    void startCalculating();
    void stopCalculating();

    SelectPartitionItemModel *m_model = nullptr;
    SelectPartitionTreeView *m_treeView = nullptr;
    Vekta::Widget::VLabel *m_statusLabel = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    QLabel *m_calculatingLabel = nullptr;
    QMap<QString, QList<QJsonObject>> m_partitionMap;
    QString m_currentUUID;
    QString m_selectedName;
    int m_confirmedRow = -1;
    int m_pendingRow = -1;
    /// The choices handed to the host and not yet answered, oldest first.
    QList<Choice> m_waitingChoices;
};
