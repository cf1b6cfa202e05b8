// What the window benchmarks share: finding a control by its objectName, showing a window and
// waiting until it is painted, timing a click with its repaint, and stopping with a message when
// the windows do not do what a figure assumes (a figure of a broken path would mean nothing).
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_timing.h"

namespace bench {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what.c_str());
    std::exit(1);
}

template <typename Control>
Control& control(const QObject& parent, const char* name) {
    auto* found = parent.findChild<Control*>(QLatin1String(name));
    if (found == nullptr) fail(std::string("no control ") + name);
    return *found;
}

inline void show_and_wait(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) fail("a window was never exposed");
    QCoreApplication::processEvents();
}

// A click on a button and the repaint that follows it: what the user waits for.
inline double click_ms(QPushButton& button) {
    return time_ms([&] {
        button.click();
        QCoreApplication::processEvents();
    });
}

}  // namespace bench
