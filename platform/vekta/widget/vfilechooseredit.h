#pragma once

#include "vlineedit.h"

#include <QFileDialog>
#include <QPointer>

namespace Vekta {
namespace Widget {

class VFileDialog;
class VIconButton;

/**
 * A line edit with a browse button that opens a VFileDialog in the
 * chooser's file mode, starting at the current text.
 *
 * When the dialog is accepted the chosen path becomes the text (emitting
 * textChanged) before dialogClosed(QDialog::Accepted) is emitted, so a slot
 * on dialogClosed reads the new text. A rejected dialog leaves the text and
 * emits dialogClosed(QDialog::Rejected). A disabled chooser opens nothing.
 */
class VFileChooserEdit : public VLineEdit
{
    Q_OBJECT

public:
    explicit VFileChooserEdit(QWidget *parent = nullptr);

    void setFileMode(QFileDialog::FileMode mode);
    QFileDialog::FileMode fileMode() const;
    void setNameFilters(const QStringList &filters);
    QStringList nameFilters() const;

    /// The dialog while it is open, else null.
    VFileDialog *fileDialog() const;

public Q_SLOTS:
    /// Opens the dialog, as the browse button does.
    void showFileDialog();

Q_SIGNALS:
    void dialogOpened();
    void dialogClosed(int code);

private:
    void onDialogFinished(int code);

    VIconButton *m_browseButton;
    QFileDialog::FileMode m_fileMode = QFileDialog::AnyFile;
    QStringList m_nameFilters;
    QPointer<VFileDialog> m_dialog;
};

} // namespace Widget
} // namespace Vekta
