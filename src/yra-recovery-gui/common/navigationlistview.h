#pragma once

#include "vlistview.h"

/**
 * The navigation column of the main window: one row per module, each
 * showing a card as its index widget. The window sizes and styles it
 * further.
 */
class NavigationListView : public Vekta::Widget::VListView
{
    Q_OBJECT

public:
    explicit NavigationListView(QWidget *parent = nullptr);
};
