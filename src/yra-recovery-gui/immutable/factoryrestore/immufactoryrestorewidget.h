#pragma once

#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
class RadioItem;

namespace Vekta {
namespace Widget {
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * The page of the factory-reset module: what a reset does, a tip line for
 * the module's messages, and the button that starts it. The page only
 * reports the request; the module asks for authorisation, has the page
 * confirm (confirmReset()), looks for the initial backup and starts the
 * reset.
 *
 * The "Keep personal files and apps" row is fixed: checked, disabled and
 * never placed on the page. It only chooses the wording of the
 * confirmation.
 */
class ImmuFactoryRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImmuFactoryRestoreWidget(QWidget *parent = nullptr);

    /// Asks the user to confirm the reset in a modal dialog. 0 when the
    /// user confirmed, which also hides "Start Restore" and disables the
    /// option row; -1 otherwise. Hides and clears the tip line first.
    int confirmReset();

    void setStartButtonVisible(bool visible);
    void setTipsText(const QString &text);
    void setTipsVisible(bool visible);

    /// The size of the "Keep Personal Files" confirmation for a dialog font
    /// of @p pointSize points whose metrics are @p fontHeight high, with a
    /// message of @p messageLength UTF-16 code units: it grows with the
    /// font, and a long message gets more room.
    static QSize keepFilesDialogSize(int pointSize, int fontHeight, int messageLength);

Q_SIGNALS:
    void immuFactoryRestoreClicked();

public Q_SLOTS:
    void startRestore();

private:
    void initUI();
    void initLayout();

    QLabel *m_title = nullptr;
    QLabel *m_iconLabel = nullptr;
    RadioItem *m_saveUserDataItem = nullptr;
    Vekta::Widget::VTipLabel *m_descriptionLabel = nullptr;
    Vekta::Widget::VTipLabel *m_tipsLabel = nullptr;
    QPushButton *m_startButton = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
