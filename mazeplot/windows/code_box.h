// The text box in which level code is shown or pasted, and the "Please wait!" frame that lies
// over it while a run or a load goes on; the output and load windows share both.
#pragma once

#include <QRect>

class QPlainTextEdit;
class QWidget;

namespace mazeplot {

// A text box named Text1 at `place`: no wrapping, both scroll bars, a fixed-width face with a
// tab stop every four characters, and Tab moving on to the next control.
QPlainTextEdit* make_code_box(QWidget* parent, const QRect& place);

// Gives a frame that lies over a code box the colours of a text box.
void give_text_box_colours(QWidget& frame);

}  // namespace mazeplot
