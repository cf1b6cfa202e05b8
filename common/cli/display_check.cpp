/*
 * Finds out before a window is opened whether a display is there, and words the message when it is
 * not. display_fault reads the environment, tries a real connection to the X server that DISPLAY
 * names, and returns an empty string when nothing speaks against starting. Names and cases the
 * check cannot judge count as answering, so that the toolkit has the last word.
 * unreachable_display_message makes no connection and always returns a message, picking the
 * variable to blame.
 */
#include "common/cli/display_check.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace common {

namespace {

// How long a display across the network may take to answer.
constexpr int kConnectMilliseconds = 3000;

// An unset variable and an empty one look the same to the callers. The view points into the
// environment itself, so it holds only while the variable is left unchanged.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// Connects `fd` to `address` within kConnectMilliseconds; whether it did.
bool connect_in_time(int fd, const sockaddr* address, socklen_t length) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (::connect(fd, address, length) == 0) return true;
    // On a non-blocking socket this error means that the connection is still being made; another
    // one is final.
    if (errno != EINPROGRESS) return false;
    pollfd waiting{fd, POLLOUT, 0};
    if (::poll(&waiting, 1, kConnectMilliseconds) != 1) return false;
    // poll also wakes for a refused connection, so the socket's own error tells success from
    // failure.
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// Whether the local socket at `path` takes a connection; `abstract` names it in Linux's abstract
// namespace, where X servers listen beside the file in /tmp/.X11-unix.
bool local_socket_answers(std::string_view path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // Leaves room for the zero byte that ends a file path. A longer path does not fit a socket
    // address, so nothing can answer there.
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name starts with a zero byte and has none at its end, because every byte within
    // the length is part of the name. "/tmp/.X11-unix/X0" has 17 characters, which makes 18 bytes
    // of sun_path in both forms.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without a socket nothing is learned about the display, so it is not blamed.
    if (fd < 0) return true;
    const bool answered = connect_in_time(fd, reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
    return answered;
}

// Tries the addresses of `host` in turn until one answers. The time limit holds for each address,
// so two silent ones take up to 6000 ms, and the name lookup comes on top.
bool tcp_answers(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool answered = false;
    for (const addrinfo* at = found; at != nullptr && !answered; at = at->ai_next) {
        const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        // A family this system has no sockets for is passed over, as another address may still
        // work.
        if (fd < 0) continue;
        answered = connect_in_time(fd, at->ai_addr, at->ai_addrlen);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return answered;
}

// Whether the X server that `display` names ("[HOST]:NUMBER[.SCREEN]", "unix:0", or a socket
// path followed by ":NUMBER") takes a connection. A name it cannot read is left to the toolkit.
bool x_server_answers(std::string_view display) {
    // The last colon is the one before the number, so a host or path may hold colons of its own.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return true;
    const std::string_view host = display.substr(0, colon);
    std::string_view number_text = display.substr(colon + 1);
    // Drops the screen: "0.1" becomes "0". Without a "." find gives npos and the whole text stays.
    number_text = number_text.substr(0, number_text.find('.'));
    int number = 0;
    const auto [end, error] =
        std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);
    // The number has to fill the whole text; an empty one, "0a" or one too large for int is left
    // to the toolkit.
    if (error != std::errc() || end != number_text.data() + number_text.size() || number < 0) {
        return true;
    }
    if (!host.empty() && host.front() == '/') return local_socket_answers(host, false);
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        // The abstract name is tried first, then the file; one answer is enough.
        return local_socket_answers(path, true) || local_socket_answers(path, false);
    }
    // "HOST/unix" and the like are forms this check does not know.
    if (host.find('/') != std::string_view::npos) return true;
    // X servers listen on TCP port 6000 plus the display number, so "localhost:10.0" leads to port
    // 6010.
    return tcp_answers(std::string(host), 6000 + number);
}

// Opens with a full stop because it ends the sentence its callers began.
std::string advice(const std::string& name) {
    return ". Start it in a desktop session; the command line needs no display (" + name +
           " --help).\n";
}

std::string does_not_answer(const std::string& name, std::string_view display,
                            const char* variable) {
    return name + ": there is no display to open the window on (the display \"" +
           std::string(display) + "\" that " + variable + " names does not answer)" + advice(name);
}

std::string nothing_named(const std::string& name) {
    return name +
           ": there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not "
           "set)" +
           advice(name);
}

}  // namespace

// The order matters: a platform or Wayland setting ends the check before DISPLAY is looked at, so
// a dead X display is no fault beside them.
std::string display_fault(std::string_view program) {
    const std::string name(program);
    // A platform of the toolkit's own (offscreen, wayland) or a Wayland display is the toolkit's
    // to open.
    if (!environment("QT_QPA_PLATFORM").empty() || !environment("WAYLAND_DISPLAY").empty()) {
        return {};
    }
    const std::string_view display = environment("DISPLAY");
    if (display.empty()) {
        return nothing_named(name);
    }
    if (x_server_answers(display)) return {};
    return does_not_answer(name, display, "DISPLAY");
}

std::string unreachable_display_message(std::string_view program) {
    const std::string name(program);
    const std::string_view display = environment("DISPLAY");
    const std::string_view wayland = environment("WAYLAND_DISPLAY");
    // Wayland is blamed only when DISPLAY is empty; with both set, the message names DISPLAY.
    if (display.empty() && !wayland.empty()) {
        return does_not_answer(name, wayland, "WAYLAND_DISPLAY");
    }
    if (!display.empty()) return does_not_answer(name, display, "DISPLAY");
    // Reached only when neither display variable is set, so the platform named is what is left to
    // blame.
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty()) {
        return name + ": there is no display to open the window on (the platform \"" +
               std::string(platform) + "\" that QT_QPA_PLATFORM names cannot be opened)" +
               advice(name);
    }
    return nothing_named(name);
}

}  // namespace common
