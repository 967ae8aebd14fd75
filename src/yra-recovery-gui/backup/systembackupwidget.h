#pragma once

#include "vguiapplicationhelper.h"

#include <QJsonObject>
#include <QWidget>

class NoteLengthLimit;
class QPushButton;

namespace Vekta {
namespace Widget {
class VLabel;
class VLineEdit;
class VProgressBar;
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * The classic window's page for a system backup: where the backup goes (the
 * destination partition chosen in the window, or the snapshot directory of
 * an immutable system) and how full it is, a note of at most 40 characters,
 * a red tips line for the module's messages, Cancel and Start Backup.
 *
 * The page decides nothing about the backup: it reports the user's actions
 * by signals, and the module fills it through the setters. Start Backup is
 * enabled only while a destination is shown.
 */
class SystemBackupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SystemBackupWidget(QWidget *parent = nullptr);

    void setTips(const QString &text);
    void setTipsStyleSheet(const QString &styleSheet);
    void setNote(const QString &text);
    /// Disabled on a system with atomic updates, whose system backups stay
    /// where they are: the location button greys out and says why.
    void setLocationChangeEnabled(bool enabled);
    /// Shows one partition object of the daemon's partition JSON. One
    /// without a size leaves the page as it was.
    void setDestPartition(const QJsonObject &partition);
    /// Forgets the destination shown: the location widgets hide and Start
    /// Backup is disabled until a destination is set again.
    void clearDestPartition();

Q_SIGNALS:
    void cancel();
    void start(QString remark);
    void notifySetDestPartition(QWidget *parent);
    void notifyBackupManage();

public Q_SLOTS:
    void onThemeChange();
    void onNoteTextChanged();

private:
    void initUI();
    void setDestinationShown(bool shown);

    Vekta::Gui::VGuiApplicationHelper *m_guiHelper = nullptr;
    QPushButton *m_locationButton = nullptr;
    Vekta::Widget::VProgressBar *m_usageBar = nullptr;
    Vekta::Widget::VLabel *m_storageLocationLabel = nullptr;
    Vekta::Widget::VLabel *m_destinationLabel = nullptr;
    Vekta::Widget::VLabel *m_sizeLabel = nullptr;
    QPushButton *m_manageButton = nullptr;
    Vekta::Widget::VLineEdit *m_noteEdit = nullptr;
    NoteLengthLimit *m_noteLimit = nullptr;
    Vekta::Widget::VLabel *m_atomicTipsLabel = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Vekta::Widget::VSuggestButton *m_startButton = nullptr;
};
