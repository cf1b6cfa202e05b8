#include "common/widgets/end_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <utility>

namespace common {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler only writes a byte: all else waits for the event loop.
int wake_fds[2] = {-1, -1};
bool signal_arrived = false;

void on_end_signal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_fds[0], &byte, 1);
    errno = saved;
}

// Cancels every dialog that is shown, the innermost first, so that each exec() returns to the
// code that opened it.
void close_dialogs() {
    QList<QPointer<QDialog>> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            dialogs.append(dialog);
        }
    }
    for (auto dialog = dialogs.crbegin(); dialog != dialogs.crend(); ++dialog) {
        if (*dialog) {
            (*dialog)->reject();
        }
    }
}

}  // namespace

bool ending_by_signal() { return signal_arrived; }

EndSignals::EndSignals(std::function<void()> end) : end_(std::move(end)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wake_fds) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(wake_fds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::on_signal);
    struct sigaction action = {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
        sigaction(signal, &action, nullptr);
    }
}

EndSignals::~EndSignals() {
    for (const int signal : kEndSignals) {
        std::signal(signal, SIG_DFL);
    }
    signal_arrived = false;
    delete notifier_;
    for (int& fd : wake_fds) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

void EndSignals::on_signal() {
    char bytes[16];
    [[maybe_unused]] const ssize_t read = ::read(wake_fds[1], bytes, sizeof bytes);
    // A second signal during the end finds it under way.
    if (signal_arrived) {
        return;
    }
    signal_arrived = true;
    close_dialogs();
    if (end_) {
        end_();
    }
}

}  // namespace common
