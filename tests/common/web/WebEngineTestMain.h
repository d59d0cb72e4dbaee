#pragma once

// main() of a test whose windows hold a web engine view: the engine needs
// its sandbox setting, the platform and shared GL contexts before the
// application object exists.

#include <QApplication>
#include <QtTest>

#include <unistd.h>

#define KALMORA_WEBENGINE_TEST_MAIN(TestObject)                                                  \
    int main(int argc, char **argv)                                                              \
    {                                                                                            \
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))       \
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                      \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                             \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                              \
        QApplication app(argc, argv);                                                            \
        TestObject test;                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                               \
        return QTest::qExec(&test, argc, argv);                                                  \
    }
