// The display check: no display named, or one named that does not answer, is a message; a
// display that takes a connection, or a platform of the toolkit's own, is left to the toolkit.
#include "common/cli/display_check.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "test_folder.h"

namespace common {
namespace {

// The display variables as a case sets them, put back afterwards.
class DisplayEnvironment {
  public:
    // Every old value is saved before any is changed. An unset variable is kept as nullopt, so
    // that it is not put back as an empty one.
    DisplayEnvironment(const char* display, const char* wayland, const char* platform) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        set("DISPLAY", display);
        set("WAYLAND_DISPLAY", wayland);
        set("QT_QPA_PLATFORM", platform);
    }
    // Objects in one scope are destroyed in reverse order, so when two overlap, the later one puts
    // back what the earlier one had set and the earlier one then restores the values from before
    // the test.
    ~DisplayEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // A copy would put the saved values back a second time, perhaps over a newer setting.
    DisplayEnvironment(const DisplayEnvironment&) = delete;
    DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

  private:
    // The position in this list ties a name to its entry in saved_; the constructor and the
    // destructor both walk it in this order.
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

    // A null value removes the variable, while "" leaves it set but empty; the cases rely on both.
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }

    std::vector<std::optional<std::string>> saved_;
};

// A TCP port on this machine that listens while the object lives, as an X server does.
class ListeningPort {
  public:
    // The port in the address stays 0, so the system picks a free one at bind, and getsockname
    // then reads back which one it was.
    ListeningPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 1);
        // getsockname takes the size of the buffer here and writes the size of the address back
        // into it.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ListeningPort() { ::close(fd_); }
    ListeningPort(const ListeningPort&) = delete;
    ListeningPort& operator=(const ListeningPort&) = delete;

    int port() const { return port_; }
    void close() {
        ::close(fd_);
        // With -1 here the destructor's close merely fails, where the old number might by then
        // belong to another open file.
        fd_ = -1;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// The end shared by all the messages. It starts with the full stop because each message puts it
// right after a closing bracket.
const std::string kAdvice =
    ". Start it in a desktop session; the command line needs no display (pixdeck --help).\n";

TEST(DisplayFault, NoDisplayNamedIsTheMessage) {
    const DisplayEnvironment environment(nullptr, nullptr, nullptr);
    EXPECT_EQ(display_fault("pixdeck"),
              "pixdeck: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
              "are not set)" +
                  kAdvice);
    // Variables that are set but empty name no display either, so a message is still due; its
    // wording is left open here.
    const DisplayEnvironment empty("", "", "");
    EXPECT_NE(display_fault("pixdeck"), "");
}

TEST(DisplayFault, ADisplayThatDoesNotAnswerIsTheSameMessage) {
    ListeningPort closed;
    // X display N listens on TCP port 6000 + N, so a port of 40000 gives display 34000, written
    // "localhost:34000.0" with its screen number.
    const int number = closed.port() - 6000;
    // Closed only once its number is known, which leaves a port that was free a moment ago and now
    // has no listener.
    closed.close();
    const std::string over_network = "localhost:" + std::to_string(number) + ".0";
    const testing::TestFolder folder;
    // DISPLAY may also hold the path of a socket; nothing is created at this one.
    const std::string no_socket = folder.path().toStdString() + "/gone:0";
    for (const std::string& display : {std::string(":99999"), over_network, no_socket}) {
        SCOPED_TRACE(display);
        const DisplayEnvironment environment(display.c_str(), nullptr, nullptr);
        EXPECT_EQ(display_fault("pixdeck"),
                  "pixdeck: there is no display to open the window on (the display \"" + display +
                      "\" that DISPLAY names does not answer)" + kAdvice);
    }
}

TEST(DisplayFault, ADisplayThatAnswersIsLeftToTheToolkit) {
    // Nobody accepts on this port or on the socket below: the system completes a connection to a
    // listening socket by itself, which is enough to count as an answer.
    const ListeningPort server;
    const std::string over_network = "localhost:" + std::to_string(server.port() - 6000);

    const testing::TestFolder folder;
    const std::string socket_path = folder.path().toStdString() + "/X0";
    const int local = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no terminating zero; the zeroed address and the byte held back supply it.
    socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(local, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(local, 1), 0);

    // The display number follows the whole socket path, so the socket file X0 is named as
    // ".../X0:0".
    for (const std::string& display : {over_network, socket_path + ":0"}) {
        SCOPED_TRACE(display);
        const DisplayEnvironment environment(display.c_str(), nullptr, nullptr);
        EXPECT_EQ(display_fault("pixdeck"), "");
    }
    ::close(local);

    // A platform or a Wayland display named is the toolkit's to open, whatever DISPLAY says.
    const DisplayEnvironment offscreen(":99999", nullptr, "offscreen");
    EXPECT_EQ(display_fault("pixdeck"), "");
    // The null platform removes the "offscreen" set just above, so here WAYLAND_DISPLAY alone
    // makes the difference.
    const DisplayEnvironment wayland(":99999", "wayland-0", nullptr);
    EXPECT_EQ(display_fault("pixdeck"), "");
}

TEST(DisplayFault, TheToolkitsFailureNamesTheVariableThatNamedTheDisplay) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        std::string cause;
    };
    // Each row gives the variables and the words expected between the brackets.
    const Case cases[] = {
        {"bogus", nullptr, nullptr, "the display \"bogus\" that DISPLAY names does not answer"},
        {nullptr, "wayland-9", nullptr,
         "the display \"wayland-9\" that WAYLAND_DISPLAY names does not answer"},
        // Both named: the toolkit falls back to X, which failed last.
        {":5", "wayland-9", nullptr, "the display \":5\" that DISPLAY names does not answer"},
        {nullptr, nullptr, "xcb",
         "the platform \"xcb\" that QT_QPA_PLATFORM names cannot be opened"},
        {nullptr, nullptr, nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        const DisplayEnvironment environment(c.display, c.wayland, c.platform);
        EXPECT_EQ(unreachable_display_message("pixdeck"),
                  "pixdeck: there is no display to open the window on (" + c.cause + ")" + kAdvice);
    }
}

}  // namespace
}  // namespace common
