// The code box of the output and load windows, the frame over it, and its text in and out.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <string_view>

#include "common/widgets/code_text.h"

class QPlainTextEdit;
class QWidget;

namespace mazeplot {

// Level code breaks its lines with CR LF; the functions below are the one place where text
// crosses into and out of the form that the box (and the message box) keep.

// A text box named Text1 at `where`: no wrapping, both scroll bars, a fixed-width face with a
// tab stop every eight characters, and Tab moving on to the next control.
QPlainTextEdit* make_code_box(QWidget* parent, const QRect& where);

// Replaces the box's whole text with `text`, whose lines break with CR LF.
void set_code_box_text(QPlainTextEdit& box, std::string_view text);

// While it lives, a code box is not repainted and its cursor does not blink, unless its text
// changes: a long load then costs the same whatever the box holds. A box with a line of
// millions of characters takes seconds to lay out that line for one blink or one repaint.
class FrozenCodeBox : public QObject {
  public:
    explicit FrozenCodeBox(QPlainTextEdit& box);
    ~FrozenCodeBox() override;
    FrozenCodeBox(const FrozenCodeBox&) = delete;
    FrozenCodeBox& operator=(const FrozenCodeBox&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QPlainTextEdit> box_;
    // The object inside the box that blinks its cursor.
    QPointer<QObject> cursor_blinker_;
    bool was_opaque_ = false;
    bool text_changed_ = false;
};

// Gives a frame that lies over a code box the colours of a text box.
void give_text_box_colours(QWidget& frame);

}  // namespace mazeplot
