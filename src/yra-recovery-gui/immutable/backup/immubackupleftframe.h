#pragma once

#include "itemframe.h"

/**
 * The card of one module in the main window's navigation column: its icon
 * over its title, transparent until hovered, keeping the item background
 * while it stands for the module on show (setSelected()).
 */
class ImmuBackupLeftFrame : public ItemFrame
{
    Q_OBJECT

public:
    /// The description is not shown; @p iconPath neither (setIconPixmap()).
    ImmuBackupLeftFrame(const QString &title, const QString &description, const QString &iconPath,
                        QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void initVerticalLayout() override;
};
