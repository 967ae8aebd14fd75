#pragma once

#include "testaccount.h"
#include "vapplication.h"

#include <QTest>

/// Like QTEST_MAIN, with the toolkit's application object (style, palette).
#define VEKTA_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        Vekta::Widget::VApplication app(argc, argv);                                             \
        TestObject test;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&test, argc, argv);                                                   \
    }

/// Like VEKTA_TEST_MAIN, run as the account the registration chooses
/// (TestAccount).
#define VEKTA_ACCOUNT_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        TestAccount::enter(argv);                                                                 \
        Vekta::Widget::VApplication app(argc, argv);                                             \
        TestObject test;                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&test, argc, argv);                                                   \
    }
