#pragma once

#include <QPixmap>
#include <QWidget>

class GhostItemFrame;
class QPushButton;

namespace Vekta {
namespace Widget {
class VFileChooserEdit;
class VLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The page on which the user makes a system clone image (a ".yimg" file) in
 * a directory of their choice: a directory chooser, a storage card whose tip
 * line tells how far the space calculation is, a tip under the card and
 * "Start Backup".
 *
 * The page refuses a directory on a file system the clone cannot use
 * itself; for any other it asks its module for a space calculation through
 * checkSpaceSignal() and waits, chooser and start disabled, until the
 * module answers through the setters. The page calls no daemon.
 */
class ImmuGhostWidget : public QWidget
{
    Q_OBJECT

public:
    /// The icons of the card's tip line.
    enum CardTipsIcon { SuccessIcon = 0, WarningIcon = 1, NoIcon = 2 };

    explicit ImmuGhostWidget(QWidget *parent = nullptr);

    /// The bar and the free and total space; a used size of 0 with a real
    /// total shows a full disk, as does 0 for both an empty one.
    void setSpaceInfo(quint64 usedBytes, quint64 totalBytes);
    /// Empties the chooser and shows its placeholder again.
    void resetDirChooser();
    /// The tip under the card, hidden while empty; red unless @p normalStyle.
    void setTips(const QString &text, bool normalStyle);
    /// setTips(), then the chooser enabled and the card's spinner stopped.
    void setTipsAndEnableChooser(const QString &text, bool normalStyle);
    void setCardTipsText(const QString &text);
    /// A TipsWidget::Status: text only, spinner and text, icon and text.
    void setCardTipsStatus(int status);
    /// A CardTipsIcon; other values change nothing.
    void setCardTipsIcon(int kind);
    void setStartButtonEnabled(bool enabled);
    /// The directory shown in the chooser.
    QString selectedDir() const;

Q_SIGNALS:
    void cancel();
    void start(QString selectDir);
    void notifySetDestPartition(QWidget *parent);
    /// A directory on a supported file system was chosen.
    void checkSpaceSignal(QString selectDir);

public Q_SLOTS:
    void onFileDialogClosed(int code);
    void startBtnClicked();

private:
    void initUI();
    void initLayout();

    Vekta::Widget::VLabel *m_titleLabel = nullptr;
    Vekta::Widget::VLabel *m_descLabel = nullptr;
    Vekta::Widget::VLabel *m_storageLabel = nullptr;
    Vekta::Widget::VFileChooserEdit *m_dirChooser = nullptr;
    GhostItemFrame *m_storageCard = nullptr;
    Vekta::Widget::VLabel *m_tipsLabel = nullptr;
    QPushButton *m_startButton = nullptr;
    QPixmap m_successPixmap;
    QPixmap m_warningPixmap;
};
