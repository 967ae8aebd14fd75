#pragma once

#include "vguiapplicationhelper.h"

#include <QJsonObject>
#include <QWidget>

class NoteLengthLimit;
class QPushButton;
class SysBackupItemFrame;

namespace Vekta {
namespace Widget {
class VFileChooserEdit;
class VLabel;
class VTextEdit;
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The page on which the user starts a system backup of an immutable
 * system: the fixed storage location, a storage card with the device, the
 * used share and the free space of the backup partition, an optional note of
 * at most 40 characters and "Start Backup".
 *
 * The module hands the page the backup partition before each visit, clears
 * the note and puts its messages on the tip line; the page calls no daemon.
 * The one decision it makes itself is whether the partition has enough free
 * space (more than 1073741823 bytes) to allow the start.
 */
class ImmuSystemBackupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImmuSystemBackupWidget(QWidget *parent = nullptr);

    /// Shows the partition (a daemon partition object) on the storage card
    /// and allows the start when it has enough free space.
    void setDestPartition(const QJsonObject &partition);
    void setTips(const QString &text);
    void setTipsStyleSheet(const QString &styleSheet);
    void setNote(const QString &text);

Q_SIGNALS:
    void cancel();
    /// "Start Backup" with the note's plain text.
    void start(QString remark);
    void notifySetDestPartition(QWidget *parent);
    void notifyBackupManage();

public Q_SLOTS:
    void onThemeChange(Vekta::Gui::VGuiApplicationHelper::ColorType themeType);
    void onNoteTextChanged();
    void updateNoteCharNum(int num);

private:
    void initUI();

    Vekta::Gui::VGuiApplicationHelper *m_guiHelper = nullptr;
    int m_maxNoteLength = 40;

    Vekta::Widget::VLabel *m_titleLabel = nullptr;
    Vekta::Widget::VLabel *m_descLabel = nullptr;
    Vekta::Widget::VLabel *m_storageLabel = nullptr;
    Vekta::Widget::VFileChooserEdit *m_storagePathEdit = nullptr;
    SysBackupItemFrame *m_storageCard = nullptr;
    Vekta::Widget::VTextEdit *m_noteEdit = nullptr;
    NoteLengthLimit *m_noteLimit = nullptr;
    Vekta::Widget::VTipLabel *m_noteCountLabel = nullptr;
    Vekta::Widget::VLabel *m_snapshotTipsLabel = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
    QPushButton *m_startButton = nullptr;
};
