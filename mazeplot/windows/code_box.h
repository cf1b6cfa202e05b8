// The text box in which level code is shown or pasted, and the "Please wait!" frame that lies
// over it while a run or a load goes on; the output and load windows share both. Level code
// breaks its lines with CR LF; these functions are the one place where the text crosses into
// and out of the box's own form.
#pragma once

#include <QRect>
#include <QString>
#include <string_view>

class QPlainTextEdit;
class QWidget;

namespace mazeplot {

// A text box named Text1 at `where`: no wrapping, both scroll bars, a fixed-width face with a
// tab stop every eight characters, and Tab moving on to the next control.
QPlainTextEdit* make_code_box(QWidget* parent, const QRect& where);

// The box's text as it stands, every character raw (no-break spaces, tabs and line
// separators kept), each break between its lines as CR LF.
QString code_box_text(const QPlainTextEdit& box);

// `text`, whose lines break with CR LF, in the form the box and the message box take: one
// line feed per line break.
QString box_form(std::string_view text);
QString box_form(const QString& text);

// Replaces the box's whole text with `text`, whose lines break with CR LF.
void set_code_box_text(QPlainTextEdit& box, std::string_view text);

// Gives a frame that lies over a code box the colours of a text box.
void give_text_box_colours(QWidget& frame);

}  // namespace mazeplot
