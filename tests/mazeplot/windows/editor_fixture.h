// A main window under test, and the input helpers that the window tests share.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <memory>

#include "field_geometry.h"
#include "frm_main.h"
#include "level_grid.h"
#include "undo_commands.h"

namespace mazeplot::testing {

// A click on `button` that arrives as the window system delivers it: the press and the
// release wait in the event queue for the next yield.
inline void post_click(QWidget* button) {
    const QPointF centre = QRectF(button->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            button,
            new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    }
}

// Gives a cell of the level being edited a kind, as a step of its own on the level's undo stack.
inline void place(FrmMain& window, int index, Kind kind) {
    EditorDocument& document = window.document();
    document.push(
        new PressCommand(document, GridStep({{index, window.grid().cell_kind(index), kind}})));
}

// Drags local files over `target` and drops them there; false when the drag was refused.
inline bool drop_files(QWidget* target, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    mime.setUrls(urls);
    mime.setText(paths.join('\n'));  // as file managers add, which a text box would paste
    const QPoint where = target->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

inline bool drop_file(QWidget* target, const QString& path) { return drop_files(target, {path}); }

struct RecordedMessage {
    QString text;
    common::MessageButtons buttons;
};

struct AskedDialog {
    FileDialogMode mode;
    QString suggested;
};

// The main window with its message boxes and file dialogs answered and recorded, the screen
// size chosen, the generator's yields counted and open to a hook, and pointer input sent
// through the window system the way a real pointer arrives.
class Editor {
  public:
    explicit Editor(QSize screen = QSize(1024, 768)) {
        FrmMainServices services;
        services.message = [this](const QString& text, common::MessageButtons buttons) {
            if (show_message) {
                return show_message(text, buttons);
            }
            messages.push_back({text, buttons});
            if (buttons == common::MessageButtons::Ok) {
                return QMessageBox::Ok;
            }
            return answer;
        };
        services.yield = [this] {
            if (yield_instead) {
                yield_instead();
                return;
            }
            ++yields;
            if (on_yield) {
                on_yield(yields);
            }
            QCoreApplication::processEvents();
        };
        services.screen_size = [screen] { return screen; };
        services.file_dialog = [this](FileDialogMode mode, const QString& suggested) {
            dialogs.push_back({mode, suggested});
            return dialog_answer;
        };
        window = std::make_unique<FrmMain>(std::move(services));
        window->show();
    }

    template <typename Control>
    Control* control(const char* name) const {
        return window->findChild<Control*>(QLatin1String(name));
    }
    QWindow* handle() const { return window->windowHandle(); }
    QString status() const { return control<QLabel>("lblXY")->text(); }
    void choose(const char* option) const { control<QRadioButton>(option)->click(); }

    // The middle of a cell, in the window's client area.
    static QPoint centre(int index) {
        return QPoint(cell_left(index) + kCellSize / 2, cell_top(index) + kCellSize / 2);
    }
    void move(QPoint where, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::mouseEvent(QTest::MouseMove, handle(), Qt::NoButton, modifiers, where);
    }
    void move_to(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        move(centre(index), modifiers);
    }
    // A click on a cell: the pointer arrives over it first, then the press and the release.
    void click(int index, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        move_to(index);
        QTest::mousePress(handle(), button, modifiers, centre(index));
        QTest::mouseRelease(handle(), button, modifiers, centre(index));
    }
    int refusals() const {
        int count = 0;
        for (const RecordedMessage& m : messages) {
            count += m.text == QString::fromUtf8(kHeadRefusal.data(),
                                                 static_cast<qsizetype>(kHeadRefusal.size()));
        }
        return count;
    }

    std::vector<RecordedMessage> messages;
    // The file dialogs asked, and the path they give (empty: the user cancels).
    std::vector<AskedDialog> dialogs;
    QString dialog_answer;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    int yields = 0;
    std::function<void(int yield)> on_yield;
    // When set, each yield of the generator runs it alone: nothing counted, no events processed.
    std::function<void()> yield_instead;
    // When set, every message goes to it instead of being recorded and answered.
    common::MessageFunction show_message;
    std::unique_ptr<FrmMain> window;
};

}  // namespace mazeplot::testing
