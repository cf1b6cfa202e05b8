// What the editor's window benchmarks share: a grid without windows, comparing fields, the peak
// resident memory, and driving the modal load window that frmMain's Load button opens.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "frm_load.h"
#include "frm_main.h"
#include "level_grid.h"
#include "mazeplot_fixture.h"
#include "window_support.h"

namespace bench {

// A grid that no tool and no message box belong to.
inline mazeplot::LevelGrid quiet_grid() { return mazeplot::LevelGrid(); }

// The main window's level replaced by one holding the mixed field, with no undo step.
inline void show_mixed_field(mazeplot::FrmMain& window) {
    std::vector<mazeplot::Level> levels(1);
    paint_mixed_field(levels.front().grid);
    window.document().replace_levels(std::move(levels));
}

inline bool same_field(const mazeplot::LevelGrid& a, const mazeplot::LevelGrid& b) {
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        if (a.cell_kind(cell) != b.cell_kind(cell)) return false;
    }
    return true;
}

// This process's peak resident set (VmHWM) in KiB, -1 when it cannot be read.
inline double peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
    }
    return -1;
}

// Opens frmLoad with frmMain's Load button and runs `inside` with it from the first turn of its
// event loop (once it is exposed, with `exposed`); returns when the load window has closed.
inline void with_load_window(mazeplot::FrmMain& main_window,
                             const std::function<void(mazeplot::FrmLoad&)>& inside,
                             bool exposed = false) {
    bool ran = false;
    QTimer::singleShot(0, &main_window, [&] {
        auto* frmLoad = qobject_cast<mazeplot::FrmLoad*>(QApplication::activeModalWidget());
        if (frmLoad == nullptr) fail("the Load button showed no modal frmLoad");
        if (exposed && !QTest::qWaitForWindowExposed(frmLoad)) fail("frmLoad was never exposed");
        ran = true;
        inside(*frmLoad);
        if (frmLoad->isVisible()) frmLoad->close();
    });
    control<QPushButton>(main_window, "cmdLoad").click();
    if (!ran) fail("frmLoad closed before it could be driven");
}

}  // namespace bench
