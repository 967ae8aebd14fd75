// Opens the main window's "Logs" in a process of its own, so that tests can
// give it a user database (nss_wrapper), and prints the log dialog's rows:
// one line per row, the cells separated by "|".
#include "logdialog.h"
#include "mainwindowsnipe.h"
#include "vapplication.h"

#include <QStandardItemModel>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    Vekta::Widget::VApplication app(argc, argv);
    MainWindowSnipe window;
    window.show();
    // Module set-up runs on the first turn of the event loop; this comes after.
    QTimer::singleShot(0, &window, [&window] {
        window.showLogDialog();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<LogDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            auto *model = dialog->findChild<QStandardItemModel *>();
            for (int row = 0; row < model->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < model->columnCount(); ++column)
                    cells << model->item(row, column)->text();
                printf("%s\n", qPrintable(cells.join(QLatin1Char('|'))));
            }
        }
        fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
