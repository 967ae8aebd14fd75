/*
 * Adds a browse button to a line edit that opens one VFileDialog at a time, set up from the stored
 * file mode and name filters, and copies the chosen path back into the text. The dialog opens
 * without blocking and deletes itself when closed. m_dialog, a QPointer, then becomes null, so
 * fileDialog reports that no dialog is open and the next click can open a fresh one.
 */
#include "vfilechooseredit.h"

#include "vfiledialog.h"
#include "vglyphiconengine.h"
#include "viconbutton.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>

namespace Vekta {
namespace Widget {

VFileChooserEdit::VFileChooserEdit(QWidget *parent)
    : VLineEdit(parent)
    , m_browseButton(new VIconButton(this))
{
    m_browseButton->setIcon(VGlyphIconEngine::icon(VGlyphIconEngine::Folder));
    m_browseButton->setIconSize(QSize(18, 18));
    m_browseButton->setAccessibleName(tr("Browse"));
    m_browseButton->setToolTip(tr("Browse"));
    editLayout()->addWidget(m_browseButton);
    connect(m_browseButton, &QPushButton::clicked, this, &VFileChooserEdit::showFileDialog);
}

void VFileChooserEdit::setFileMode(QFileDialog::FileMode mode)
{
    m_fileMode = mode;
}

QFileDialog::FileMode VFileChooserEdit::fileMode() const
{
    return m_fileMode;
}

void VFileChooserEdit::setNameFilters(const QStringList &filters)
{
    m_nameFilters = filters;
}

QStringList VFileChooserEdit::nameFilters() const
{
    return m_nameFilters;
}

VFileDialog *VFileChooserEdit::fileDialog() const
{
    return m_dialog;
}

void VFileChooserEdit::showFileDialog()
{
    // A click while a dialog is open does nothing, so two dialogs never exist at once.
    if (!isEnabled() || m_dialog)
        return;
    m_dialog = new VFileDialog(this);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setFileMode(m_fileMode);
    if (m_fileMode == QFileDialog::Directory)
        m_dialog->setOption(QFileDialog::ShowDirsOnly, true);
    if (!m_nameFilters.isEmpty())
        m_dialog->setNameFilters(m_nameFilters);
    const QString current = text();
    // QDir::exists is true only for an existing directory, so a text naming a file or a missing
    // path starts the dialog in the home directory.
    m_dialog->setDirectory(!current.isEmpty() && QDir(current).exists() ? current : QDir::homePath());
    connect(m_dialog, &QDialog::finished, this, &VFileChooserEdit::onDialogFinished);
    m_dialog->open();
    Q_EMIT dialogOpened();
}

void VFileChooserEdit::onDialogFinished(int code)
{
    // m_dialog is checked because the QPointer is null if the dialog was already destroyed.
    if (code == QDialog::Accepted && m_dialog) {
        const QStringList chosen = m_dialog->selectedFiles();
        if (!chosen.isEmpty())
            setText(chosen.first());
    }
    Q_EMIT dialogClosed(code);
}

} // namespace Widget
} // namespace Vekta
