// The yardstick of bench_startup: a bare Qt widgets program that shows an
// empty window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(984, 650);
    window.show();
    return app.exec();
}
