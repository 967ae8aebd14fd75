#pragma once

#include <QWidget>

class QPushButton;

namespace Vekta {
namespace Widget {
class VSpinner;
} // namespace Widget
} // namespace Vekta

/**
 * The last cell of a row of the data backup page's path table: a delete
 * button that turns into a spinner when pressed and asks the page to drop
 * its row, named by the row identifier it was given. The widget goes with
 * its row.
 */
class BackupPathDeleteWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BackupPathDeleteWidget(QWidget *parent = nullptr);

    /// The identifier and path of the row the widget sits in.
    void setPathInfo(const QString &opID, const QString &path);
    void setDeleteButtonVisible(bool visible);
    void setSpinnerVisible(bool visible);
    void stopSpinner();

Q_SIGNALS:
    void deleteBackupPathClicked(QString opID);

public Q_SLOTS:
    void onDelete();

private:
    QPushButton *m_deleteButton = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
    QString m_opID;
    QString m_path;
};
