// Opening a system library on first use: what a missing library or function
// gives its caller.
#include "runtimelibrary.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A non-null function the pointers start out at, so the tests can tell that resolve() writes null
// when it fails.
int stale()
{
    return 0;
}

} // namespace

class TestRuntimeLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presentFunctionIsCalled();
    void missingLibraryResolvesNothing();
    void missingFunctionResolvesToNull();
};

void TestRuntimeLibrary::presentFunctionIsCalled()
{
    // Library name "m" with major version 6 gives libm.so.6, as the warning in the last test
    // spells out.
    RuntimeLibrary library(QStringLiteral("m"), 6);
    double (*cosine)(double) = nullptr;
    QVERIFY(library.resolve("cos", cosine));
    QCOMPARE(cosine(0.0), 1.0);
}

void TestRuntimeLibrary::missingLibraryResolvesNothing()
{
    RuntimeLibrary library(QStringLiteral("yra-no-such-library"), 1);
    // The expected warning is registered before resolve() runs. The pattern fixes only the start,
    // since the loader's own message follows the colon.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^cannot load libyra-no-such-library\\.so\\.1 : ")));
    int (*function)() = &stale;
    QVERIFY(!library.resolve("anything", function));
    QVERIFY(!function);
}

void TestRuntimeLibrary::missingFunctionResolvesToNull()
{
    RuntimeLibrary library(QStringLiteral("m"), 6);
    // The library loads, so only the missing symbol is warned about, under the library's full file
    // name.
    QTest::ignoreMessage(QtWarningMsg, "libm.so.6 has no function yra_no_such_function");
    int (*function)() = &stale;
    QVERIFY(!library.resolve("yra_no_such_function", function));
    QVERIFY(!function);
}

QTEST_GUILESS_MAIN(TestRuntimeLibrary)
#include "tst_runtimelibrary.moc"
