// SIGTERM and SIGHUP as a request to end the program the way its window's close does.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace mazeplot {

// While it lives, SIGTERM and SIGHUP (a logout, a closed terminal or ssh session, a plain
// `kill`) call `end` on the event loop's thread instead of ending the process at once, so that
// the end keeps what it keeps on Escape. One at a time per process.
class EndSignals : public QObject {
  public:
    explicit EndSignals(std::function<void()> end);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

  private:
    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace mazeplot
