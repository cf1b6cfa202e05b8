// SIGTERM, SIGHUP and SIGINT as a request to end the program the way its window's close does,
// with no message box left waiting for an answer that nobody will give.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace common {

// While it lives, SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal or ssh session, a
// plain `kill`, Ctrl+C) call `end` on the event loop's thread instead of ending the process at
// once, so that the end keeps what it keeps on a close. First every dialog that is open is
// closed as if cancelled, and from then on show_message_box() shows nothing. One at a time per
// process.
class EndSignals : public QObject {
  public:
    explicit EndSignals(std::function<void()> end);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

  private:
    void on_signal();

    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
};

// Whether an end signal has arrived while an EndSignals lives: the program is ending and nobody
// answers a dialog.
bool ending_by_signal();

}  // namespace common
