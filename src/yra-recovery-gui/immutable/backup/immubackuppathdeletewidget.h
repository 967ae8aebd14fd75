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
 * the row, named by the row identifier it was given.
 */
class ImmuBackupPathDeleteWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImmuBackupPathDeleteWidget(QWidget *parent = nullptr);

    /// The identifier and path of the row the widget sits in.
    void setPathInfo(const QString &opID, const QString &path);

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
