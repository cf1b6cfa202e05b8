// What every window test process sets before it makes its QApplication: the offscreen platform
// unless another is chosen, and a private runtime folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

namespace mazeplot::testing {

inline void prepare_window_test_environment() {
    // What a window keeps in the user's folders goes to a test folder instead.
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + "/mazeplot-window-tests";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
}

}  // namespace mazeplot::testing

// A main() that prepares the environment and runs one QtTest class.
#define MAZEPLOT_WINDOW_TEST_MAIN(TestClass)                  \
    int main(int argc, char** argv) {                         \
        mazeplot::testing::prepare_window_test_environment(); \
        QApplication app(argc, argv);                         \
        TestClass test;                                       \
        return QTest::qExec(&test, argc, argv);               \
    }
