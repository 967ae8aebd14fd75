#pragma once

#include <QWidget>

class QPushButton;

namespace Vekta {
namespace Widget {
class VLabel;
}
}

/**
 * The restore module's page when no backup of any kind is listed: there
 * is nothing to restore, and "Create Backup" asks for the backup module.
 */
class DefaultEmptyRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DefaultEmptyRestoreWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    void notifyShowBackupPage();

public Q_SLOTS:
    void showBackupPage();

private:
    void initUI();
    void initLayout();

    Vekta::Widget::VLabel *m_title = nullptr;
    QPushButton *m_newBackupButton = nullptr;
    Vekta::Widget::VLabel *m_message = nullptr;
};
