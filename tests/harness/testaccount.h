#pragma once

#include <QProcessEnvironment>
#include <QString>

/**
 * The account a test program runs as, whatever account runs the test: its
 * uid is named in a user database of its own (UserDatabase), as "alice", a
 * member of "sudo" (an administrator), or as "erin", a member of no
 * administrators' group (an ordinary user). The registration chooses it
 * (yra_add_test ... ACCOUNTS administrator user) through YRA_TEST_ACCOUNT;
 * a program started by hand runs as the administrator.
 *
 *   int main(int argc, char **argv)
 *   {
 *       TestAccount::enter(argv);
 *       ...
 *   }
 *
 * Programs that the test starts keep the machine's user database unless
 * the test gives them environment().
 */
class TestAccount
{
public:
    TestAccount() = delete;

    /// Starts this program again under the chosen account's database and
    /// returns once it runs there. Call it first in main().
    static void enter(char **argv);

    static bool isAdministrator();
    static QString userName();

    /// @p base with the account's database, for a program that runs as the
    /// account too.
    static QProcessEnvironment environment(
        QProcessEnvironment base = QProcessEnvironment::systemEnvironment());
};
