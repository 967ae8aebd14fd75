#pragma once

#include "basetableview.h"

class BaseItemDelegateV20;

/**
 * The table family without check box: the program's flat table with its own
 * read-only delegate, header sections that cannot be resized by hand, a
 * fainter panel in the application's colours and row backgrounds as wide as
 * the header, without a left margin.
 */
class BaseTableTreeView : public BaseTableView
{
    Q_OBJECT

public:
    explicit BaseTableTreeView(QWidget *parent = nullptr);

    void disableVerticalScrollBarMenu();

protected:
    QRectF rowBackground(const QStyleOptionViewItem &option) const override;

private:
    BaseItemDelegateV20 *m_delegate;
};
