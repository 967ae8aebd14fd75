#pragma once

#include <QPixmap>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace Vekta {
namespace Widget {
class VLabel;
}
}

/**
 * The restore module's page when no backup of any kind is listed: there
 * is nothing to restore, with a picture that follows the light or dark
 * theme, and "Create Backup" asks for the backup module.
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
    /// Shows the picture of the current theme.
    void updateTheme();

private:
    void initUI();
    void initLayout();

    Vekta::Widget::VLabel *m_title = nullptr;
    QPushButton *m_newBackupButton = nullptr;
    Vekta::Widget::VLabel *m_iconLabel = nullptr;
    Vekta::Widget::VLabel *m_message = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QPixmap m_lightPixmap;
    QPixmap m_darkPixmap;
};
