#include "stroke_end.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace mazeplot {

StrokeEnd::StrokeEnd(QWidget& field, std::function<void()> on_end)
    : QObject(&field), field_(field), on_end_(std::move(on_end)) {
    qApp->installEventFilter(this);
}

bool StrokeEnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // A key that a shortcut takes never arrives as a press; its override comes first.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A key held down repeats; Shift held through a stroke is no new input.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                on_end_();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            on_end_();
            break;
        case QEvent::Leave:
            if (watched == &field_) {
                on_end_();
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace mazeplot
