#pragma once

#include "fileitem.h"
#include "partition.h"

#include <QJsonObject>
#include <QList>
#include <QModelIndex>
#include <QWidget>

class QPushButton;
class QStandardItem;
class QStandardItemModel;
class SelectFileTreeView;

namespace Vekta {
namespace Widget {
class VComboBox;
class VLabel;
class VSpinner;
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * The first of the two pages of the second way of backing up user data: the
 * entries of a data set as a check-box tree (a folder's box follows its
 * children, the header's box all of them), a destination and Next. What the
 * user unticks is what getExcludeItems() gives back.
 *
 * The module fills tree and destinations before it shows the page and lends
 * itself the page's tips line and spinner while it checks the size.
 */
class UserDataBackupSelectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UserDataBackupSelectWidget(QWidget *parent = nullptr);

    void setItems(const QList<FileItem> &items);
    /// Unticked top-level entries without children; a partly ticked one
    /// with its unticked children.
    QList<FileItem> getExcludeItems() const;
    void setPartitionData(const QJsonObject &disks);
    /// The chosen destination's UUID; empty, after telling the user, when
    /// there is none or its file system takes no data backup.
    QString getDestUUID();
    QString getDestText() const;
    void setTips(const QString &text);
    void setTipsStyleSheet(const QString &styleSheet);
    void startSpinner();
    void stopSpinner();
    /// The Next button.
    void setControlsEnabled(bool enabled);

Q_SIGNALS:
    void cancel();
    void next();

public Q_SLOTS:
    void onThemeChange();
    void onItemClicked(QModelIndex index);
    void onTreeViewItemChanged(QStandardItem *item);
    void onCheckAllChanged(Qt::CheckState checkState);
    void onComboBoxCurrentIndexChanged(int index);

private:
    void initUI();
    void setChildrenCheckState(QStandardItem *item, Qt::CheckState state);
    void updateParentCheckState(QStandardItem *item);
    void updateCheckAllState();
    void showWarning(const QString &message);

    SelectFileTreeView *m_treeView = nullptr;
    QStandardItemModel *m_model = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Vekta::Widget::VSuggestButton *m_nextButton = nullptr;
    Vekta::Widget::VComboBox *m_destCombo = nullptr;
    QList<Partition> m_partitions;
    bool m_clickInProgress = false;
    bool m_checkBoxChanged = false;
};
