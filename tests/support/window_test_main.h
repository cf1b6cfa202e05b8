// A main() for a window test: the offscreen platform and a private runtime folder.
#pragma once

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

namespace common::testing {

// The offscreen screen a test runs on.
enum class Screen {
    Default,
    // 640 x 480, where boxes that size themselves badly wrap their lines.
    Small,
};

// What a window test process sets before it makes its QApplication, for as long as it lives:
// the offscreen platform on `screen` unless another platform is chosen, a runtime folder of the
// process's own unless one is set, and the user's folders in the toolkit's test mode, so that
// what a window keeps there goes to a test folder.
class WindowTestEnvironment {
  public:
    explicit WindowTestEnvironment(Screen screen = Screen::Default) {
        QStandardPaths::setTestModeEnabled(true);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", screen == Screen::Small ? small_screen() : "offscreen");
        }
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            QFile::setPermissions(runtime_.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        }
    }

  private:
    // The offscreen platform with one screen of 640 x 480, its settings in the runtime folder.
    QByteArray small_screen() const {
        const QString config = runtime_.filePath(QStringLiteral("small-screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 640,)"
                       R"( "height": 480, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <
                0) {
            qFatal("cannot write %s", qPrintable(config));
        }
        return "offscreen:configfile=" + QFile::encodeName(config);
    }

    QTemporaryDir runtime_;
};

}  // namespace common::testing

// A main() that prepares the environment and runs one QtTest class; a second argument chooses
// the offscreen screen (`QUILL_WINDOW_TEST_MAIN(TestWidgets, common::testing::Screen::Small)`).
#define QUILL_WINDOW_TEST_MAIN(TestClass, ...)                                 \
    int main(int argc, char** argv) {                                          \
        const common::testing::WindowTestEnvironment environment{__VA_ARGS__}; \
        QApplication app(argc, argv);                                          \
        TestClass test;                                                        \
        return QTest::qExec(&test, argc, argv);                                \
    }
