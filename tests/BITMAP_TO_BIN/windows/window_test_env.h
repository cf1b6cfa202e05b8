// A main() for a pixdeck window test: the offscreen platform and a private runtime folder.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

// The offscreen platform unless another is chosen, and, unless one is set, a runtime folder of
// the process's own that lives as long as the test runs.
#define PIXDECK_WINDOW_TEST_MAIN(TestClass)                                                \
    int main(int argc, char* argv[]) {                                                     \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                              \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                       \
        }                                                                                  \
        QTemporaryDir runtime;                                                             \
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {                              \
            QFile::setPermissions(runtime.path(),                                          \
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); \
            qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());                      \
        }                                                                                  \
        QApplication app(argc, argv);                                                      \
        TestClass test;                                                                    \
        return QTest::qExec(&test, argc, argv);                                            \
    }
