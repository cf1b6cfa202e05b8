// Starting the toolkit on a display that turns out not to open: the toolkit would abort with a
// core dump and advice to reinstall; the program says instead, in its one line, that the display
// does not answer, and ends with 1.
#pragma once

#include <QtGlobal>
#include <string>

namespace common {

// Lives while the QApplication is being made. A fatal failure of the toolkit's platform then
// prints `message` alone (the platform's own warnings are dropped) and ends the program with 1;
// once opened() is called, or the guard goes, the platform's warnings held meanwhile go to the
// handler that was there before, and nothing else changes.
class ToolkitStartGuard {
  public:
    explicit ToolkitStartGuard(std::string message);
    ~ToolkitStartGuard();
    ToolkitStartGuard(const ToolkitStartGuard&) = delete;
    ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;

    // The toolkit is up: gives the messages back to the handler before it.
    void opened();

  private:
    bool active_ = true;
};

}  // namespace common
