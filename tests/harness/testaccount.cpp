#include "testaccount.h"

#include "userdatabase.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const char AccountVariable[] = "YRA_TEST_ACCOUNT";
// Set in the program started again: the preload it was started with, taken
// out of its environment so that its own children do not inherit it.
const char PreloadVariable[] = "YRA_TEST_ACCOUNT_PRELOAD";

[[noreturn]] void startAgain(char **argv)
{
    // The database must outlive this process image: it lies in the test's
    // work folder, which the test's wrapper removes, where there is one.
    const QString workDir = qEnvironmentVariable("YRA_TEST_WORKDIR");
    if (!workDir.isEmpty())
        qputenv("TMPDIR", QFile::encodeName(workDir));

    const QString name = TestAccount::userName();
    const QByteArray group = TestAccount::isAdministrator() ? "sudo:x:27:" : "staff:x:50:";
    const QByteArray groups = group + name.toUtf8() + '\n';
    // Never freed: the process image that would free it is replaced below.
    auto *users = new UserDatabase(QStringLiteral("%1:x:%2:1000::/home/%1:/bin/sh\n").arg(name).arg(getuid()).toUtf8(),
                                   "root:x:0:\nusers:x:1000:\n" + groups);
    QProcessEnvironment environment = users->environment();
    environment.insert(QString::fromLatin1(PreloadVariable), environment.value(QStringLiteral("LD_PRELOAD")));

    QList<QByteArray> entries;
    for (const QString &entry : environment.toStringList())
        entries.append(entry.toLocal8Bit());
    QList<char *> pointers;
    for (QByteArray &entry : entries)
        pointers.append(entry.data());
    pointers.append(nullptr);
    execve("/proc/self/exe", argv, pointers.data());
    std::perror("TestAccount: cannot start the test again");
    std::exit(1);
}

} // namespace

void TestAccount::enter(char **argv)
{
    if (!qEnvironmentVariableIsSet(PreloadVariable))
        startAgain(argv);
    // The database is loaded; programs this test starts choose their own.
    qunsetenv("LD_PRELOAD");
}

bool TestAccount::isAdministrator()
{
    return qEnvironmentVariable(AccountVariable) != QLatin1String("user");
}

QString TestAccount::userName()
{
    return isAdministrator() ? QStringLiteral("alice") : QStringLiteral("erin");
}

QProcessEnvironment TestAccount::environment(QProcessEnvironment base)
{
    const QString preload = qEnvironmentVariable(PreloadVariable);
    if (!preload.isEmpty())
        base.insert(QStringLiteral("LD_PRELOAD"), preload);
    return base;
}
