#pragma once

#include "fstabinfo.h"
#include "partition.h"

#include <QFont>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QWidget>

class BaseTableView;
class NoteLengthLimit;
class QPushButton;
class QStandardItemModel;
class QVBoxLayout;

namespace Vekta {
namespace Widget {
class VComboBox;
class VIconButton;
class VLabel;
class VLineEdit;
class VSpinner;
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * The classic window's page for a data backup: the files and folders to
 * back up (added through a file dialog, only from the user's own home
 * directory, one row each with its delete button), the removable partition
 * to write to and an optional note of at most 40 characters.
 *
 * The page talks to no daemon: "Start Backup" hands the note to the backup
 * module, which reads paths and destination back from the page and lends
 * itself the page's tips line, spinner and controls while it checks and
 * starts the backup.
 */
class DataBackupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DataBackupWidget(QWidget *parent = nullptr);

    /// Prepares a new visit: no paths, no note, no tips, the controls usable
    /// but Start Backup, which waits for a path.
    void reset();
    /// Lists the partitions of the daemon's ListPartition answer as
    /// destinations.
    void setPartitionData(const QJsonObject &disks);
    /// The chosen destination's UUID; empty when there is none or when its
    /// file system takes no data backup (then after telling the user).
    QString getDestUUID();
    /// The listed paths in row order, as the daemon is to read them.
    QStringList getSelectedPaths() const;
    QString getNote() const;
    /// The source directory fstab binds to @p mountPoint, empty when none.
    QString getBindMountPath(const QString &mountPoint) const;
    void setTips(const QString &text);
    void setTipsStyleSheet(const QString &styleSheet);
    void startSpinner();
    void stopSpinner();
    /// Start Backup, Cancel, the add button, the destination, the note and
    /// the rows' delete buttons together.
    void setControlsEnabled(bool enabled);
    void setAddButtonEnabled(bool enabled);

Q_SIGNALS:
    void cancel();
    void start(QString remark);

public Q_SLOTS:
    void onAddBtnClicked(bool clicked);
    void onDeleteBackupPathClicked(QString opID);
    void onStartBackup();
    void onNoteTextChanged();
    void onBackDirFontChanged(QFont font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void initLayout();
    void initTableView();
    /// The width of destination and note for the destination label's font.
    int getComboWidth() const;
    /// Lists the entries the file dialog gave, refusing what lies outside
    /// the home directory and what is listed already.
    void addPaths(const QStringList &paths);
    void appendPathRow(const QString &path);
    void showWarning(const QString &message, const QString &accessibleName);

    Vekta::Widget::VLabel *m_titleLabel = nullptr;
    Vekta::Widget::VLabel *m_subTitleLabel = nullptr;
    Vekta::Widget::VIconButton *m_addButton = nullptr;
    BaseTableView *m_tableView = nullptr;
    QStandardItemModel *m_model = nullptr;
    Vekta::Widget::VLabel *m_destLabel = nullptr;
    Vekta::Widget::VComboBox *m_destCombo = nullptr;
    Vekta::Widget::VLabel *m_noteLabel = nullptr;
    Vekta::Widget::VLineEdit *m_noteEdit = nullptr;
    NoteLengthLimit *m_noteLimit = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Vekta::Widget::VSuggestButton *m_startButton = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;

    QList<Partition> m_partitions;
    FSTabInfoList m_fstabInfos;
    QMap<QString, QString> m_bindMountMap;
    bool m_isImmutable = false;
};
