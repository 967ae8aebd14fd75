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

constexpr int Rounds = 5;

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

// The least of the rounds: the machine's other work only ever adds time.
double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

struct Figures
{
    std::vector<double> page;
    std::vector<double> bare;
};

// One round of @p source: a fresh page, shown as the module shows it, and a
// bare model.
void measureRound(const QList<BackupInfo> &source, Figures &figures)
{
    {
        ImmuRestoreWidget widget;
        widget.resize(984, 650);
        widget.show();
        QCoreApplication::processEvents();
        QList<BackupInfo> list = source;
        figures.page.push_back(elapsedMs([&] {
            widget.setData(list);
            QCoreApplication::processEvents();
        }));
    }
    QCoreApplication::processEvents();
    QStandardItemModel model;
    figures.bare.push_back(elapsedMs([&] { fillBareModel(model, source); }));
}

} // namespace

int main(int argc, char **argv)
{
    Vekta::Widget::VApplication app(argc, argv);
    // A quick look at one size: bench_restoretable <records>.
    if (argc > 1) {
        const int count = QString::fromLocal8Bit(argv[1]).toInt();
        Figures one;
        measureRound(records(count), one);
        std::printf("%d records: %.2f ms, bare model %.2f ms\n", count, one.page.front(), one.bare.front());
        return 0;
    }

    // The two sizes take turns, so that both see the same state of the
    // machine.
    const QList<BackupInfo> smallList = records(500);
    const QList<BackupInfo> largeList = records(5000);
    Figures small;
    Figures large;
    for (int round = 0; round < Rounds; ++round) {
        measureRound(smallList, small);
        measureRound(largeList, large);
    }

    const double smallMs = fastest(small.page);
    const double largeMs = fastest(large.page);
    const double smallBareMs = fastest(small.bare);
    const double largeBareMs = fastest(large.bare);
    const double smallPerRecord = smallMs * 1000.0 / 500;
    const double largePerRecord = largeMs * 1000.0 / 5000;
    std::printf("Restore table filled with backup records, each row with its action widget (fastest of %d)\n",
                Rounds);
    std::printf("    500 records: %9.2f ms, %7.2f us a record; bare model %7.2f ms (page / bare %.1f)\n",
                smallMs, smallPerRecord, smallBareMs, smallMs / smallBareMs);
    std::printf("  5,000 records: %9.2f ms, %7.2f us a record; bare model %7.2f ms (page / bare %.1f)\n",
                largeMs, largePerRecord, largeBareMs, largeMs / largeBareMs);
    std::printf("  per-record ratio 5,000 / 500: %.2f (at most 1.30)\n", largePerRecord / smallPerRecord);
    return 0;
}
