#pragma once

// The machine a classic module's roads are walked on without the classic
// window: the module's frame is a RecordingFrame, and its peers are the
// daemon, polkit, atomic-upgrade and disk-service simulators, fake
// systemctl, pkexec and corvel-immutable-ctl, and a fixture tree.
//
//   ClassicScene scene;
//   scene.answer("BackupV20", ClassicScene::reply({0}));
//   QVERIFY(scene.start());
//   auto *module = new BackupModule(&scene.frame, scene.proxy.get());

#include "comcorveldaemonyrarecoveryinterface.h"
#include "dbustypes.h"
#include "faketools.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "recordingframe.h"
#include "restorepoints.h"
#include "simprocess.h"
#include "sysrootfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class ClassicScene
{
public:
    ClassicScene()
        : daemon(QStringLiteral(YRA_DAEMON_SIM), QStringLiteral("com.corvel.yrarecovery"))
        , polkit(QStringLiteral(YRA_POLKIT_SIM), QStringLiteral("org.freedesktop.PolicyKit1"))
        , atomic(QStringLiteral(YRA_ATOMICUPGRADE_SIM), QStringLiteral("org.corvel.AtomicUpgrade1"))
        , disks(QStringLiteral(YRA_UDISKS2_SIM), RestorePoints::DiskService)
    {
        tools.add(QStringLiteral("systemctl"), QStringLiteral("*"), {});
        tools.add(QStringLiteral("pkexec"), QStringLiteral("*"), {});
        setImmutable(false);
        setOsMajorVersion(23);
    }

    /// The daemon's answer to @p member, before start().
    void answer(const QString &member, const QJsonObject &value) { m_methods.insert(member, value); }

    bool start()
    {
        using namespace PolkitSimScript;
        registerDBusMetaTypes();
        daemon.setScript({{QStringLiteral("methods"), m_methods}});
        polkit.setScript({{QStringLiteral("methods"), checks({forAction(ADMIN_AUTH_ACTION_ID, granted()),
                                                              forAction(COMMON_USER_AUTH_ACTION_ID, granted())})}});
        atomic.setScript(atomicScript(false));
        // Two earlier V20 backups on the partition "uuid-a".
        if (!RestorePoints::makeBackup(partition.filePath(QStringLiteral("v20/new")))
            || !RestorePoints::makeBackup(partition.filePath(QStringLiteral("v20/old"))))
            return false;
        RestorePoints::writeRecord(tree, QStringLiteral("uuid-a"),
                                   {{QStringLiteral("1700000000"), QStringLiteral("/v20/new")},
                                    {QStringLiteral("1600000000"), QStringLiteral("/v20/old")}});
        disks.setScript(RestorePoints::diskScript(QStringLiteral("uuid-a"), partition.path()));
        if (!daemon.start() || !polkit.start() || !atomic.start() || !disks.start())
            return false;
        proxy = std::make_unique<ComCorvelDaemonYrarecoveryInterface>(
            QStringLiteral("com.corvel.yrarecovery"), QStringLiteral("/com/corvel/yrarecovery"),
            QDBusConnection::systemBus());
        return true;
    }

    /// Whether the atomic-upgrade service lists the installer's submission.
    bool setAtomicUpdate(bool atomicUpdate) { return atomic.control().setScript(atomicScript(atomicUpdate)); }

    void setImmutable(bool immutable)
    {
        tools.remove(QStringLiteral("corvel-immutable-ctl"));
        tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"),
                  immutable ? "Immutable mode:true\n" : "Immutable mode:false\n");
    }

    void setOsMajorVersion(int major)
    {
        tree.write(QStringLiteral("/etc/os-version"),
                   QStringLiteral("[Version]\nMajorVersion=%1\nMinorVersion=1070\n").arg(major).toUtf8());
    }

    /// Changes the daemon's answers while it runs.
    bool update(const QJsonObject &methods) { return daemon.control().updateScript(methods); }

    /// The arguments of each call of @p member so far.
    QJsonArray requests(const QString &member)
    {
        QJsonArray args;
        const QJsonArray calls = daemon.control().calls(member);
        for (const QJsonValue &call : calls)
            args.append(call.toObject().value(QStringLiteral("args")));
        return args;
    }

    /// The first argument of the last call of @p member (a request struct).
    QJsonArray lastRequest(const QString &member)
    {
        const QJsonArray all = requests(member);
        return all.isEmpty() ? QJsonArray() : all.last().toArray().first().toArray();
    }

    /// Emits the daemon signal @p signal with the JSON report @p report.
    bool report(const QString &signal, const QJsonObject &report)
    {
        const bool sent = daemon.control().emitSignal(
            signal, {QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact))});
        // The signal crosses the bus; let it arrive.
        QTest::qWait(150);
        return sent;
    }

    static QJsonObject reply(const QJsonArray &arguments) { return {{QStringLiteral("reply"), arguments}}; }
    static QJsonObject failure()
    {
        return {{QStringLiteral("error"), QJsonObject{{QStringLiteral("name"), QStringLiteral("org.freedesktop.DBus.Error.Failed")},
                                                      {QStringLiteral("message"), QStringLiteral("the daemon failed")}}}};
    }

    static void setDialogAnswers(const QJsonObject &answers)
    {
        qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
    }

    template <typename T = QWidget>
    T *named(const QString &name) const
    {
        QWidget *top = frame.topPage();
        if (!top)
            return nullptr;
        if (top->accessibleName() == name)
            return qobject_cast<T *>(top);
        const QList<T *> found = top->findChildren<T *>();
        for (T *widget : found) {
            if (widget->accessibleName() == name)
                return widget;
        }
        return nullptr;
    }

    SysRootFixture tree;
    FakeTools tools;
    SimProcess daemon;
    SimProcess polkit;
    SimProcess atomic;
    SimProcess disks;
    /// The partition that holds the earlier V20 backups "v20/new" and
    /// "v20/old".
    QTemporaryDir partition;
    RecordingFrame frame;
    std::unique_ptr<ComCorvelDaemonYrarecoveryInterface> proxy;

private:
    static QJsonObject atomicScript(bool atomicUpdate)
    {
        const QString subject = atomicUpdate ? QStringLiteral("{\"SubmissionType\": 2}")
                                             : QStringLiteral("{\"SubmissionType\": 1}");
        // One out argument each, a list of texts.
        QJsonArray versions;
        versions.append(QJsonArray{QStringLiteral("v23.1")});
        QJsonArray subjects;
        subjects.append(QJsonArray{subject});
        return {{QStringLiteral("methods"), QJsonObject{{QStringLiteral("ListVersion"), reply(versions)},
                                                        {QStringLiteral("QuerySubject"), reply(subjects)}}}};
    }

    QJsonObject m_methods;
};
