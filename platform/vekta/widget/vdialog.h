#pragma once

#include "vabstractdialog.h"

#include <QIcon>
#include <optional>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace Vekta {
namespace Widget {

class VIconButton;

/**
 * A message dialog: an icon, an optional bold title, a message and a row of
 * buttons, plus a close button at the top right.
 *
 * exec() returns the index of the button that was clicked (0 for the first
 * one added) and -1 when the dialog ended any other way: the close button,
 * Escape, the window manager, reject().
 *
 * For tests of whole programs: while the environment variable
 * YRA_TEST_DIALOG_ANSWERS holds a JSON object, every exec() logs one line
 * with qInfo,
 *     VDialog::exec <accessible name> "<title>" "<message>" -> <answer>
 * and a dialog whose accessible name is a key of that object is not shown:
 * exec() returns the key's value at once (-1 included). Other dialogs run
 * as usual and log their answer when they end.
 */
class VDialog : public VAbstractDialog
{
    Q_OBJECT

public:
    enum ButtonType { NormalButton = 0, WarningButton = 1 };
    Q_ENUM(ButtonType)

    explicit VDialog(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setMessage(const QString &message);
    QString message() const;
    void setIcon(const QIcon &icon);
    QIcon icon() const;

    /// Adds a button at the end of the row and returns its index. The
    /// default button answers Enter.
    int addButton(const QString &text, bool isDefault = false, ButtonType type = NormalButton);
    /// The button at @p index, or null.
    QAbstractButton *getButton(int index) const;
    int buttonCount() const;

    int exec() override;

private:
    void onButtonClicked(int index);
    static std::optional<int> presetAnswer(const QString &name, bool *testMode);
    void logAnswer(int answer) const;

    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    QLabel *m_messageLabel;
    VIconButton *m_closeButton;
    QHBoxLayout *m_buttonRow;
    QList<QAbstractButton *> m_buttons;
    QIcon m_icon;
    int m_clickedIndex = -1;
};

} // namespace Widget
} // namespace Vekta
