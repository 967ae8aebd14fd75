#pragma once

#include <QSize>
#include <QString>

class QWidget;

/**
 * The two-button warning question of the V20 pages and the reset pages:
 * a theme icon ("dialog-warning" unless told otherwise), a normal cancel button and a default
 * confirm button in warning style, centred over its parent.
 *
 *   WarningQuestion question{tr("Cancel", "button"), tr("Reboot and Restore"),
 *                            {"Page_Dialog", "Page_DialogCancel", "Page_DialogReboot"}};
 *   question.message = tr("System restore is ready. ...");
 *   if (question.ask(this)) ...
 *
 * The callers give the texts already translated, each in its page's
 * context.
 */
struct WarningQuestion
{
    struct Names
    {
        QString dialog;
        QString cancel;
        QString confirm;
    };

    WarningQuestion(const QString &cancelText, const QString &confirmText, const Names &names)
        : cancelText(cancelText)
        , confirmText(confirmText)
        , names(names)
    {
    }

    QString cancelText;
    QString confirmText;
    Names names;
    QString title;
    QString message;
    /// The theme icon's name.
    QString iconName = QStringLiteral("dialog-warning");
    /// A fixed size for the dialog; none when empty.
    QSize fixedSize;
    /// Takes the fixed size from keepFilesDialogSize() for the dialog's own
    /// font and the message instead.
    bool keepFilesSize = false;

    /// Runs the modal dialog; true only when the user pressed the confirm
    /// button (Cancel, the close button and Escape all answer false).
    bool ask(QWidget *parent) const;

    /// The size of the "Keep Personal Files" confirmation of a reset for a
    /// dialog font of @p pointSize points whose metrics are @p fontHeight
    /// high, with a message of @p messageLength UTF-16 code units: it grows
    /// with the font, and a long message gets more room.
    static QSize keepFilesDialogSize(int pointSize, int fontHeight, int messageLength);
};
