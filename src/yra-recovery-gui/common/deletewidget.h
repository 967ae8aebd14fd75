#pragma once

#include "backuprowactionwidget.h"

/**
 * The "Action" cell of a row of the backup-file manager: the delete button
 * of one backup and, while it is being deleted, a spinner in its place.
 *
 * A press asks polkit for the action the kind of backup needs and, once it
 * is granted, emits the row's record. One flag for the whole process keeps
 * every row inert while a deletion runs; the dialog clears it when the
 * deletion has ended.
 */
class DeleteWidget : public BackupRowActionWidget
{
    Q_OBJECT

public:
    /// Set while a row's deletion runs: no row starts another one then.
    static bool s_deleteRunning;

    explicit DeleteWidget(QWidget *parent = nullptr);
    ~DeleteWidget() override;
};
