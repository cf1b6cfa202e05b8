// Holding a window that a long run can lose during a yield.
#pragma once

#include <QPointer>
#include <functional>

namespace mazeplot {

// Holds a window (one with is_open(): false from its close on) across the yields of a run. A
// window closed during a yield is deleted in a later one; every long run holds its window here
// and asks after each yield.
template <typename Window>
class LiveWindow {
  public:
    LiveWindow() = default;
    explicit LiveWindow(Window* window) : window_(window) {}

    // True while the window exists and has not been closed.
    bool open() const { return window_ && window_->is_open(); }
    // Runs one yield; true when the window lived through it and is still open.
    bool survives(const std::function<void()>& yield) const {
        yield();
        return open();
    }
    // The window while it exists, closed or not; null once it is deleted.
    Window* get() const { return window_.data(); }
    Window* operator->() const { return window_.data(); }

  private:
    QPointer<Window> window_;
};

}  // namespace mazeplot
