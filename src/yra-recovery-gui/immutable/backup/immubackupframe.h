#pragma once

#include "itemframe.h"

/**
 * A card of the backup start page: a large icon over the title and the
 * description, the check mark at the top right, rounded corners.
 */
class ImmuBackupFrame : public ItemFrame
{
    Q_OBJECT

public:
    /// @p iconPath is not shown: the owner sets the icon with setIconPixmap().
    ImmuBackupFrame(const QString &title, const QString &description, const QString &iconPath,
                    QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void initVerticalLayout() override;
};
