#pragma once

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
