// Filling the restore page's table with 500 and with 5,000 backup records,
// each row with its Restore and Delete buttons, until the view has laid
// the rows out. The time per record must stay flat as the list grows: the
// per-record time at 5,000 at most 1.3 times that at 500. Beside it, the
// ratio to filling a bare QStandardItemModel with the same rows and no row
// widgets, which shows what the row widgets and the view cost.
//
// Run it on an offscreen platform: QT_QPA_PLATFORM=offscreen bench_restoretable

#include "immurestorewidget.h"
#include "vapplication.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QList<BackupInfo> records(int count)
{
    QList<BackupInfo> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        BackupInfo info;
        info.operateID = QStringLiteral("{%1-6c0a-4a57-9a31-2f5d1c7e8a10}").arg(i, 8, 16, QLatin1Char('0'));
        info.username = QStringLiteral("Administrator");
        // Not in order: the page sorts them.
        info.startTime = 1700000000 + quint64((i * 7919) % count) * 3600;
        info.remark = QStringLiteral("Backup number %1").arg(i);
        info.operateType = i % 3 == 0 ? 2 : 23;
        info.status = 1;
        info.SystemVersion = QStringLiteral("25.1060");
        list.append(info);
    }
    return list;
}

// The same nine cells per row into a model with no view and no widgets.
void fillBareModel(QStandardItemModel &model, QList<BackupInfo> list)
{
    model.removeRows(0, model.rowCount());
    std::sort(list.begin(), list.end());
    int number = 1;
    for (auto it = list.crbegin(); it != list.crend(); ++it, ++number) {
        const QString time = QDateTime::fromSecsSinceEpoch(qint64(it->startTime))
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        model.appendRow({new QStandardItem(QString::number(number)), new QStandardItem(it->operateID),
                         new QStandardItem(time), new QStandardItem(it->SystemVersion),
                         new QStandardItem(it->username), new QStandardItem(QString::number(it->status)),
                         new QStandardItem(it->remark), new QStandardItem, new QStandardItem(it->operateID)});
    }
}

template <typename Work>
double elapsedMs(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Figures
{
    double pageMs;
    double bareMs;
};

Figures measure(int count, int rounds)
{
    const QList<BackupInfo> source = records(count);
    std::vector<double> page;
    std::vector<double> bare;
    for (int round = 0; round < rounds; ++round) {
        {
            // A fresh page each round, shown as the module shows it.
            ImmuRestoreWidget widget;
            widget.resize(984, 650);
            widget.show();
            QCoreApplication::processEvents();
            QList<BackupInfo> list = source;
            page.push_back(elapsedMs([&] {
                widget.setData(list);
                QCoreApplication::processEvents();
            }));
        }
        QCoreApplication::processEvents();
        QStandardItemModel model;
        bare.push_back(elapsedMs([&] { fillBareModel(model, source); }));
    }
    return {median(page), median(bare)};
}

} // namespace

int main(int argc, char **argv)
{
    Vekta::Widget::VApplication app(argc, argv);
    // A quick look at one size: bench_restoretable <records>.
    if (argc > 1) {
        const int count = QString::fromLocal8Bit(argv[1]).toInt();
        const Figures one = measure(count, 1);
        std::printf("%d records: %.2f ms, bare model %.2f ms\n", count, one.pageMs, one.bareMs);
        return 0;
    }
    const Figures small = measure(500, 9);
    const Figures large = measure(5000, 5);

    const double smallPerRecord = small.pageMs * 1000.0 / 500;
    const double largePerRecord = large.pageMs * 1000.0 / 5000;
    std::printf("Restore table filled with backup records, each row with its action widget\n");
    std::printf("    500 records: %9.2f ms, %7.2f us a record; bare model %7.2f ms (page / bare %.1f)\n",
                small.pageMs, smallPerRecord, small.bareMs, small.pageMs / small.bareMs);
    std::printf("  5,000 records: %9.2f ms, %7.2f us a record; bare model %7.2f ms (page / bare %.1f)\n",
                large.pageMs, largePerRecord, large.bareMs, large.pageMs / large.bareMs);
    std::printf("  per-record ratio 5,000 / 500: %.2f (at most 1.30)\n", largePerRecord / smallPerRecord);
    return 0;
}
