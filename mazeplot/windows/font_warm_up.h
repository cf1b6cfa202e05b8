// Reads the system's font configuration on a thread of its own while the application sets
// itself up, so that the main window's first text does not wait for it.
#pragma once

#include <thread>

namespace mazeplot {

class FontWarmUp {
  public:
    // Starts the reading; make this before the QApplication.
    FontWarmUp();
    // Waits for the reading to end.
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread reader_;
};

}  // namespace mazeplot
