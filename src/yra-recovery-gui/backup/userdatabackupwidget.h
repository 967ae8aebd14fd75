#pragma once

#include "fileitem.h"
#include "partition.h"

#include <QList>
#include <QWidget>

class NoteLengthLimit;
class QPushButton;
class QStandardItemModel;
class SelectFileTreeView;

namespace Vekta {
namespace Widget {
class VComboBox;
class VLineEdit;
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * The second page of the second way of backing up user data: the chosen
 * entries shown read-only with every box ticked, the destination as one
 * fixed text, a note of at most 40 characters and Start Backup.
 */
class UserDataBackupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UserDataBackupWidget(QWidget *parent = nullptr);

    void setItems(const QList<FileItem> &items);
    /// Shows @p destination as the only, unchangeable destination.
    void setPartitionList(const QString &destination);
    void setNote(const QString &note);
    /// The destination partition's UUID by the selection page's rule; empty
    /// while the page holds no partition list.
    QString getDestUUID() const;

Q_SIGNALS:
    void cancel();
    void start(QString remark);

public Q_SLOTS:
    void onThemeChange();
    void onNoteTextChanged();

private:
    void initUI();

    Vekta::Widget::VLineEdit *m_noteEdit = nullptr;
    NoteLengthLimit *m_noteLimit = nullptr;
    SelectFileTreeView *m_treeView = nullptr;
    QStandardItemModel *m_model = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Vekta::Widget::VSuggestButton *m_startButton = nullptr;
    Vekta::Widget::VComboBox *m_destCombo = nullptr;
    QList<Partition> m_partitions;
};
