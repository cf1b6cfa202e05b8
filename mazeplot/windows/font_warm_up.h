// Loads fontconfig's configuration and font cache (FcInit) on a thread of its own while the
// application sets itself up, so that Qt's font database finds them loaded when the main window
// first lays out its text.
#pragma once

#include <thread>

namespace mazeplot {

class FontWarmUp {
  public:
    // Starts the loading; make this before the QApplication.
    FontWarmUp();
    // Waits for the loading to end.
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread reader_;
};

}  // namespace mazeplot
