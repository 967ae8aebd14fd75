// Reading a system backup list of 10,000 records, as the daemon's
// ListSystemBackup reply brings it, into BackupInfo records, against the bare
// QJsonDocument parse of the same text. Prints both times and their ratio;
// the reading should cost at most 1.5 times the parse. For comparison it
// also prints what reading through the full parser alone costs, the way
// replies go that the quick reader leaves to it.

#include "backuplistjson.h"
#include "utils.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int RecordCount = 10000;
constexpr int Rounds = 15;

QString backupListReply()
{
    QJsonArray backups;
    for (int i = 0; i < RecordCount; ++i) {
        BackupInfo info;
        info.operateID = QStringLiteral("{%1-6c0a-4a57-9a31-2f5d1c7e8a10}").arg(i, 8, 16, QLatin1Char('0'));
        info.username = QStringLiteral("demo");
        info.startTime = 1700000000 + quint64(i) * 3600;
        info.remark = QStringLiteral("Backup number %1").arg(i);
        info.operateType = 23;
        info.recoveryType = 5;
        info.backupPath = QStringLiteral("/persistent/ostree/snapshot/%1").arg(i);
        info.size = 9663676416 + quint64(i);
        info.rootUUID = QStringLiteral("3b1c5e0a-7d2f-4a6b-9c8e-1f2a3b4c5d6e");
        info.backupDevUUID = QStringLiteral("9e8d7c6b-5a4f-4e3d-8c2b-1a0f9e8d7c6b");
        info.backupDevice = QStringLiteral("/dev/sda3");
        info.status = 1;
        info.SubmissionTime = 1690000000;
        info.SystemVersion = QStringLiteral("25.1060");
        info.SubmissionVersion = QStringLiteral("25.1060");
        info.SubmissionType = i == 0 ? 2 : 1;
        info.backupVersion = QString::number(i);
        info.versionDisplay = QStringLiteral("25.1060");
        info.snapshotName = QStringLiteral("snapshot-%1").arg(i);
        info.systemEnvType = 1;
        backups.append(writeBackupInfoJson(info));
    }
    const QJsonObject reply{{QStringLiteral("backup"), backups}};
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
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

} // namespace

int main()
{
    const QString reply = backupListReply();
    qsizetype parsed = 0;
    qsizetype read = 0;
    qsizetype readByParser = 0;

    // The text arrives as a QString; both ways start from it. The rounds
    // alternate so that both see the same state of the machine.
    std::vector<double> bare;
    std::vector<double> reading;
    std::vector<double> parserReading;
    for (int round = 0; round < Rounds; ++round) {
        bare.push_back(elapsedMs([&] {
            parsed += QJsonDocument::fromJson(reply.toUtf8()).object().size();
        }));
        reading.push_back(elapsedMs([&] { read += BackupListJson::read(reply).size(); }));
        parserReading.push_back(elapsedMs([&] {
            readByParser += BackupListJson::parse(Utils::jsonTextBytes(reply)).size();
        }));
    }
    const double bareMs = median(bare);
    const double readMs = median(reading);
    const double parserMs = median(parserReading);

    const qsizetype all = qsizetype(Rounds) * RecordCount;
    if (parsed != Rounds || read != all || readByParser != all) {
        std::fprintf(stderr, "bench_backuplist: the reply was not read completely\n");
        return 1;
    }
    std::printf("ListSystemBackup reply of %d records, %lld bytes\n", RecordCount,
                static_cast<long long>(reply.toUtf8().size()));
    std::printf("  bare QJsonDocument parse: %8.2f ms\n", bareMs);
    std::printf("  read into BackupInfo:     %8.2f ms\n", readMs);
    std::printf("  ratio: %.2f (at most 1.50)\n", readMs / bareMs);
    std::printf("  through the full parser:  %8.2f ms (ratio %.2f)\n", parserMs, parserMs / bareMs);
    return 0;
}
