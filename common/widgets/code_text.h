// Text in and out of a multi-line box: the programs' texts break their lines with CR LF, the
// box keeps one break character; these are the one place where text crosses between the two.
#pragma once

#include <QString>
#include <string_view>

class QPlainTextEdit;

namespace common {

// `raw` with every line break as CR LF: paragraph separators (the breaks between a document's
// lines), CR alone, LF alone and CR LF each become CR LF; every other character, the line
// separator U+2028 included, stays as it is.
QString crlf_text(const QString& raw);

// The box's text as it stands, every character raw (no-break spaces, tabs and line separators
// kept), each break between its lines as CR LF.
QString code_box_text(const QPlainTextEdit& box);

// `text`, whose lines break with CR LF, in the form a box and a message box take: one line feed
// per line break.
QString box_form(const QString& text);
QString box_form(std::string_view text);

}  // namespace common
