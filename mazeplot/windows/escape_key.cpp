#include "escape_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace mazeplot {

EscapeKey::EscapeKey(QWidget& window, std::function<void()> on_escape)
    : QObject(&window), window_(window), on_escape_(std::move(on_escape)) {
    // An application filter sees the key before the focused control's own handlers do.
    qApp->installEventFilter(this);
}

bool EscapeKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
        static_cast<QWidget*>(watched)->window() != &window_) {
        return false;
    }
    on_escape_();
    return true;
}

}  // namespace mazeplot
