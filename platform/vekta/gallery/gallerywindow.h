#pragma once

#include "vmainwindow.h"

#include <QStyle>


namespace Vekta {
namespace Widget {
class VFrame;
class VListView;
}
} // namespace Vekta

/// The gallery's window: a navigation column and a page with widgets of every kind.
class GalleryWindow : public Vekta::Widget::VMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    /// Shows a sample dialog (not modal) and returns it.
    QWidget *showSampleDialog();

private:
    void initUI();
    QWidget *navigationColumn();
    QWidget *cardRow();
    QWidget *settingsGroup();
    QWidget *progressRow();
    QWidget *buttonRow();
    Vekta::Widget::VFrame *makeCard(const QString &title, const QString &description,
                                    QStyle::StandardPixmap icon);
};
