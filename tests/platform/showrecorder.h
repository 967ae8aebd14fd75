#pragma once

#include <QEvent>
#include <QObject>
#include <QSet>

/// Records which of the widgets it watches were ever shown: install it on
/// each widget before the view shows any.
class ShowRecorder : public QObject
{
public:
    QSet<QObject *> shown;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            shown.insert(watched);
        return false;
    }
};
