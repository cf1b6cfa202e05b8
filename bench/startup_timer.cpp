// Times programs from outside, from just before the fork to two moments on the X server of
// $DISPLAY: the MapNotify of the program's main window (its first mapped top-level window,
// matched by _NET_WM_PID; with no window manager the map is seen on the root window at once),
// and the program's first whole paint of that window: the moment the rectangles that DAMAGE
// reports for it have covered every pixel of the window, so that a first flush of part of the
// window, or a server-side clear, does not count as the window painted. The programs run
// in interleaved rounds, the order turning each round, so that drift in the machine's load falls
// on all of them alike. After the paint each program is given a moment, its peak resident
// memory (VmHWM) is read, and it is ended with SIGTERM.
//
// usage: startup_timer ROUNDS FLOOR_PATH NAME=PATH [NAME=PATH...]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_stats.h"

// After every other header: Xlib defines macros such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapTimeout = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::milliseconds(150);
constexpr double kStartRatioTarget = 1.05;

struct Program {
    std::string name;
    std::string path;
    std::vector<double> map_ms;
    std::vector<double> paint_ms;
    std::vector<double> peak_kib;
};

struct Run {
    double map_ms = 0;
    double paint_ms = 0;
    double peak_kib = 0;
};

int damage_event_base = 0;

// Windows vanish while we look at them (Qt's helper windows, a program that ends): such errors
// are expected and change nothing.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// The _NET_WM_PID of a window, or 0 when it has none.
pid_t window_pid(Display* display, Window window) {
    static const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) {
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
    }
    return pid;
}

// Peak resident set of a running process in KiB, or -1 when it cannot be read.
double peak_resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
    }
    return -1;
}

void drain(Display* display) {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// The pixels of one window that its damage reports have covered so far.
class Coverage {
  public:
    Coverage(int width, int height)
        : width_(width), height_(height), covered_(static_cast<std::size_t>(width * height)) {}

    // Marks `area`, clipped to the window; true once every pixel is covered.
    bool add(const XRectangle& area) {
        const int left = std::max(0, static_cast<int>(area.x));
        const int top = std::max(0, static_cast<int>(area.y));
        const int right = std::min(width_, area.x + static_cast<int>(area.width));
        const int bottom = std::min(height_, area.y + static_cast<int>(area.height));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                unsigned char& pixel = covered_[static_cast<std::size_t>(y * width_ + x)];
                if (!pixel) {
                    pixel = 1;
                    ++count_;
                }
            }
        }
        return whole();
    }
    bool whole() const { return count_ == covered_.size(); }

  private:
    int width_;
    int height_;
    std::vector<unsigned char> covered_;
    std::size_t count_ = 0;
};

struct Damage {
    XRectangle area;
    double ms;
};

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool start_once(Display* display, const std::string& path, Run& run) {
    drain(display);
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        std::perror(path.c_str());
        _exit(127);
    }

    // Every top-level window made from now on is watched for damage from its creation, so that
    // no paint can come before the watch; each window's damage rectangles are kept with their
    // times until the main window is known.
    std::map<Window, std::vector<Damage>> damages;
    Window main_window = 0;
    std::optional<Coverage> coverage;
    bool painted = false;
    const auto cover = [&](const Damage& damage) {
        if (!painted && coverage->add(damage.area)) {
            run.paint_ms = damage.ms;
            painted = true;
        }
    };
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!painted && Clock::now() - started < kMapTimeout) {
        while (!painted && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            } else if (event.type == damage_event_base + XDamageNotify) {
                const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
                const Damage damage{notify.area, ms_since(started)};
                if (notify.drawable == main_window) {
                    cover(damage);
                } else if (main_window == 0) {
                    damages[notify.drawable].push_back(damage);
                }
            } else if (event.type == MapNotify && !event.xmap.override_redirect &&
                       main_window == 0) {
                const double seen = ms_since(started);
                if (window_pid(display, event.xmap.window) != pid) continue;
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, event.xmap.window, &attributes) == 0) continue;
                main_window = event.xmap.window;
                run.map_ms = seen;
                coverage.emplace(attributes.width, attributes.height);
                for (const Damage& damage : damages[main_window]) cover(damage);
                damages.clear();
            }
        }
        if (painted) break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_timer: %s ended before it showed a window\n",
                         path.c_str());
            return false;
        }
        poll(&connection, 1, 50);
    }
    if (painted) {
        std::this_thread::sleep_for(kSettle);
        run.peak_kib = peak_resident_kib(pid);
    } else {
        std::fprintf(stderr, "startup_timer: %s showed no wholly painted window in time\n",
                     path.c_str());
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return painted;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS FLOOR_PATH NAME=PATH [NAME=PATH...]\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<Program> programs{{"floor window", argv[2], {}, {}, {}}};
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto equals = arg.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "startup_timer: expected NAME=PATH, got %s\n", argv[i]);
            return 2;
        }
        programs.push_back({arg.substr(0, equals), arg.substr(equals + 1), {}, {}, {}});
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_timer: cannot open the display\n");
        return 1;
    }
    int damage_error_base = 0;
    if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base)) {
        std::fprintf(stderr, "startup_timer: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_x_error);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One round untimed, so that every program meets warm file and font caches.
    for (const Program& program : programs) {
        Run run;
        if (!start_once(display, program.path, run)) return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[round % 2 == 0 ? k : programs.size() - 1 - k];
            Run run;
            if (!start_once(display, program.path, run)) return 1;
            program.map_ms.push_back(run.map_ms);
            program.paint_ms.push_back(run.paint_ms);
            program.peak_kib.push_back(run.peak_kib);
        }
    }
    XCloseDisplay(display);

    bench::print_header();
    bool met = true;
    const Program& floor = programs.front();
    for (std::size_t k = 1; k < programs.size(); ++k) {
        const Program& program = programs[k];
        const bench::Target target = program.name == "mazeplot"
                                         ? bench::Target::ratio_at_most(kStartRatioTarget)
                                         : bench::Target::report_only();
        met &= bench::print_figure({program.name + ": process start to main window mapped", "ms",
                                    target, program.map_ms, floor.map_ms});
        met &= bench::print_figure({program.name + ": process start to main window painted", "ms",
                                    target, program.paint_ms, floor.paint_ms});
        bench::print_figure({program.name + ": peak resident memory 150 ms after the paint", "KiB",
                             bench::Target::report_only(), program.peak_kib, floor.peak_kib});
    }
    // Each start-up floor against the one under it: the floor window against an empty QWidget
    // is what the editor's widgets cost, the QWidget against an Xlib window what Qt costs.
    const auto named = [&](const char* name) -> const Program* {
        for (const Program& program : programs) {
            if (program.name == name) return &program;
        }
        return nullptr;
    };
    const Program* widget = named("bare QWidget");
    const Program* x_window = named("bare X window");
    const auto against = [](const Program& upper, const Program& lower) {
        const std::string name = upper.name + " vs. " + lower.name;
        bench::print_figure({name + ": process start to window mapped", "ms",
                             bench::Target::report_only(), upper.map_ms, lower.map_ms});
        bench::print_figure({name + ": process start to window painted", "ms",
                             bench::Target::report_only(), upper.paint_ms, lower.paint_ms});
        bench::print_figure({name + ": peak resident memory", "KiB", bench::Target::report_only(),
                             upper.peak_kib, lower.peak_kib});
    };
    if (widget != nullptr) against(floor, *widget);
    if (widget != nullptr && x_window != nullptr) against(*widget, *x_window);
    return met ? 0 : 3;
}
