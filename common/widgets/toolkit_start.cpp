/*
 * Stands in for the message handler while the toolkit starts, and sorts what arrives. A fatal
 * message about the platform plugin ends the program, other platform messages are held, and the
 * rest pass straight to the handler before. Once the guard is done, the held messages follow in
 * the order they came.
 */
#include "common/widgets/toolkit_start.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace common {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// One toolkit starts per program, so the guard's state is the program's.
struct GuardState {
    std::string message;
    QtMessageHandler before = nullptr;
    std::vector<HeldMessage> held;
};

GuardState& state() {
    static GuardState guarded;
    return guarded;
}

// The platform's categories ("qt.qpa.xcb", "qt.qpa.plugin") speak of the display.
bool from_platform(const QMessageLogContext& context) {
    return context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0;
}

void pass_on(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (state().before != nullptr) {
        state().before(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

void while_starting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fputs(state().message.c_str(), stderr);
        std::fflush(stderr);
        // Ends here without returning, since Qt aborts once a handler returns from a fatal
        // message. No exit handlers or destructors run, hence the flush by hand.
        std::_Exit(1);
    }
    if (from_platform(context) && type != QtFatalMsg) {
        // The category is copied, as the context's pointer is good only during this call.
        state().held.push_back({type, QByteArray(context.category), text});
        return;
    }
    pass_on(type, context, text);
}

}  // namespace

ToolkitStartGuard::ToolkitStartGuard(std::string message) {
    state().message = std::move(message);
    state().held.clear();
    state().before = qInstallMessageHandler(while_starting);
}

ToolkitStartGuard::~ToolkitStartGuard() { opened(); }

void ToolkitStartGuard::opened() {
    // The destructor calls this too, so after an explicit call the second one does nothing.
    if (!active_) return;
    active_ = false;
    // The handler goes back first, so a message logged from here on is no longer held.
    qInstallMessageHandler(state().before);
    std::vector<HeldMessage> held = std::move(state().held);
    state().held.clear();
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        pass_on(message.type, context, message.text);
    }
}

}  // namespace common
