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

namespace Vekta {
namespace Widget {
class VComboBox;
class VIconButton;
class VLabel;
class VSpinner;
class VTextEdit;
} // namespace Widget
} // namespace Vekta

/**
 * The page on which the user prepares a data backup: the files and folders
 * to back up (added through a file dialog, only from the user's own home
 * directory), the removable partition to write to and an optional note of
 * at most 40 characters. "Start Backup" hands the note to the backup
 * module, which reads the paths and the destination from the page and runs
 * the checks and the backup; the page lends the module its tips line and
 * spinner for that.
 */
class ImmuDataBackupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImmuDataBackupWidget(QWidget *parent = nullptr);

    /// Prepares a new visit: no paths, no note, no tips, the controls usable.
    void reset();
    /// Lists every partition of the daemon's partition list as a destination.
    void setPartitionData(const QJsonObject &disks);
    /// The listed paths in row order, as the daemon is to read them.
    QStringList getSelectedPaths() const;
    QString getNote() const;
    /// The chosen destination's UUID; "" when there is none or when its file
    /// system takes no data backup (then after telling the user).
    QString getDestUUID();
    /// The source fstab binds to @p mountPoint, "" when there is none.
    QString getBindMountSource(const QString &mountPoint) const;
    void setTips(const QString &text);
    void setTipsStyleSheet(const QString &styleSheet);
    void startSpinner();
    void stopSpinner();
    /// Start Backup, the add button, the destination and the note together.
    void setStartBackupEnabled(bool enabled);

Q_SIGNALS:
    void cancel();
    void start(QString remark);

public Q_SLOTS:
    void onAddBtnClicked(bool clicked);
    void onDeleteBackupPathClicked(QString opID);
    void onStartBackup();
    void onNoteTextChanged();
    void onBackDirFontChanged(QFont font);
    void updateNoteCharNum(int num);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void initLayout();
    /// Lists @p paths, the entries the file dialog gave.
    void addPaths(const QStringList &paths);
    void appendPathRow(const QString &path);
    void showWarning(const QString &message, const QString &accessibleName);
    int destinationWidth() const;

    Vekta::Widget::VLabel *m_titleLabel = nullptr;
    Vekta::Widget::VLabel *m_descLabel = nullptr;
    Vekta::Widget::VLabel *m_selectLabel = nullptr;
    Vekta::Widget::VIconButton *m_addButton = nullptr;
    BaseTableView *m_tableView = nullptr;
    QStandardItemModel *m_model = nullptr;
    Vekta::Widget::VLabel *m_destLabel = nullptr;
    Vekta::Widget::VComboBox *m_destCombo = nullptr;
    Vekta::Widget::VLabel *m_noteLabel = nullptr;
    Vekta::Widget::VTextEdit *m_noteEdit = nullptr;
    NoteLengthLimit *m_noteLimit = nullptr;
    Vekta::Widget::VLabel *m_noteCountLabel = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
    QPushButton *m_startButton = nullptr;

    QList<Partition> m_partitions;
    FSTabInfoList m_fstabInfos;
    QMap<QString, QString> m_bindMountMap;
    bool m_isImmutable = false;
    static constexpr int NoteLimit = 40;
};
