/*
 * Shows the configured warning question as a modal dialog. For the reset pages' keep-files
 * confirmation, it also computes a dialog size that grows with the dialog font.
 */
#include "warningquestion.h"

#include "vdialog.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QIcon>

using Vekta::Widget::VDialog;

bool WarningQuestion::ask(QWidget *parent) const
{
    VDialog dialog(parent);
    dialog.setAccessibleName(names.dialog);
    dialog.setIcon(QIcon::fromTheme(iconName));
    if (!title.isEmpty())
        dialog.setTitle(title);
    dialog.setMessage(message);
    if (keepFilesSize) {
        const QFont font = dialog.font();
        // When both are set, keepFilesSize takes precedence over fixedSize.
        dialog.setFixedSize(keepFilesDialogSize(font.pointSize(), QFontMetrics(font).height(), int(message.size())));
    } else if (fixedSize.isValid()) {
        dialog.setFixedSize(fixedSize);
    }
    const int cancel = dialog.addButton(cancelText);
    const int confirm = dialog.addButton(confirmText, true, VDialog::WarningButton);
    dialog.getButton(cancel)->setAccessibleName(names.cancel);
    dialog.getButton(confirm)->setAccessibleName(names.confirm);
    dialog.moveToCenter();
    // exec() returns the index of the pressed button, so any other way of closing the dialog does
    // not match confirm.
    return dialog.exec() == confirm;
}

QSize WarningQuestion::keepFilesDialogSize(int pointSize, int fontHeight, int messageLength)
{
    // Example: point size 11 with height 31 gives 420 x 230; size 12 with height 35 gives 450 x
    // 256, using step 4 above 31; a message of 100 units adds 50 x 60.
    const int heightStep = fontHeight > 31 ? 4 : 1;
    int width = 420 + 10 * (pointSize - 11) + 5 * (fontHeight - 31);
    int height = 230 + 10 * (pointSize - 11) + heightStep * (fontHeight - 31);
    if (messageLength > 99) {
        width += 50;
        height += 60;
    }
    return QSize(width, height);
}
