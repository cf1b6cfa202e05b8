/*
 * Watches the drag and drop events of a window and its controls through one event filter, and
 * passes the path of a single dropped local file to a callback. Moves and drops meet the same two
 * tests in turn: a refused drag stops here, then one without a single local file is left to the
 * control under it. What remains is accepted as a copy.
 */
#include "file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace mazeplot {

QString dropped_file(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

namespace {

// A drag of several local files, which the editor opens none of.
bool several_files(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() < 2) {
        return false;
    }
    // One URL that is not local is enough to leave the whole drag to the controls instead of
    // refusing it.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            return false;
        }
    }
    return true;
}

}  // namespace

FileDrop::FileDrop(QWidget& window, std::function<void(const QString& path)> on_drop)
    : QObject(&window), on_drop_(std::move(on_drop)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // The search covers nested controls too, but runs once: a control created later gets no
    // filter.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool FileDrop::refused(const QMimeData* data) const {
    return several_files(data) || (!on_drop_ && !dropped_file(data).isEmpty());
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so this cast fits both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (refused(drag->mimeData())) {
                // Refused by every control alike: a text box would paste the files' names.
                drag->ignore();
                return true;
            }
            if (dropped_file(drag->mimeData()).isEmpty()) {
                return false;
            }
            // A move action could lead the drag's source to delete its original; a copy leaves it
            // in place.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (refused(drop->mimeData())) {
                drop->ignore();
                return true;
            }
            // The path is taken out now because the queued call runs after this event, when its
            // mime data may be gone.
            const QString path = dropped_file(drop->mimeData());
            if (path.isEmpty()) {
                return false;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // After the drop: a message box inside the drop would hold up the drag's source.
            QMetaObject::invokeMethod(
                this, [this, path] { on_drop_(path); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace mazeplot
