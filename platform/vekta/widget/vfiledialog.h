#pragma once

#include <QFileDialog>

namespace Vekta {
namespace Widget {

/**
 * A QFileDialog that can accept files and folders together.
 *
 * With mixed selection allowed, in QFileDialog::ExistingFiles mode, "Open"
 * with folders among the selected entries accepts all selected entries
 * instead of entering the folder, and selectedFiles() lists them all. Such
 * a dialog is always Qt's own, never the platform's.
 */
class VFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit VFileDialog(QWidget *parent = nullptr, const QString &caption = QString(),
                         const QString &directory = QString(), const QString &filter = QString());

    void setAllowMixedSelection(bool allow);
    bool allowMixedSelection() const;

    /// Hides QFileDialog::selectedFiles() to add the mixed selection.
    QStringList selectedFiles() const;

public Q_SLOTS:
    void accept() override;

private:
    QStringList selectedInView() const;

    bool m_allowMixed = false;
    QStringList m_mixedSelection;
};

} // namespace Widget
} // namespace Vekta
