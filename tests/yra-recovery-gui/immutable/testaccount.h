#pragma once

#include "userdatabase.h"
#include "vapplication.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <optional>

#include <unistd.h>

/**
 * The account a test of the restore module runs as, chosen by the test
 * and not by whoever runs the suite: the variable YRA_TEST_ACCOUNT names
 * "administrator" (the default; a member of "sudo") or "user" (no
 * administrator group). The test program starts itself again under a user
 * database that gives its own uid that account.
 */
namespace TestAccount {

inline QString kind()
{
    const QString account = qEnvironmentVariable("YRA_TEST_ACCOUNT");
    return account.isEmpty() ? QStringLiteral("administrator") : account;
}

inline bool isAdministrator()
{
    return kind() == QLatin1String("administrator");
}

/// The login name of the chosen account.
inline QString userName()
{
    return isAdministrator() ? QStringLiteral("ada") : QStringLiteral("erin");
}

/// Runs this program again under the chosen account and returns its exit
/// code; nothing when it already runs under it.
inline std::optional<int> runAs(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("NSS_WRAPPER_PASSWD"))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    const QByteArray name = userName().toUtf8();
    const QByteArray passwd = name + ":x:" + QByteArray::number(getuid()) + ":1000::/home/" + name + ":/bin/sh\n";
    const QByteArray group = "root:x:0:\nsudo:x:27:" + QByteArray(isAdministrator() ? name : QByteArray()) +
                             "\nusers:x:1000:\n";
    const UserDatabase users(passwd, group);
    QProcess self;
    self.setProcessEnvironment(users.environment());
    self.setProcessChannelMode(QProcess::ForwardedChannels);
    self.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    if (!self.waitForFinished(-1) || self.exitStatus() != QProcess::NormalExit)
        return 1;
    return self.exitCode();
}

} // namespace TestAccount

/// VEKTA_TEST_MAIN under the account of YRA_TEST_ACCOUNT.
#define ACCOUNT_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        if (const std::optional<int> code = TestAccount::runAs(argc, argv))                       \
            return *code;                                                                         \
        Vekta::Widget::VApplication app(argc, argv);                                             \
        TestObject test;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&test, argc, argv);                                                   \
    }
