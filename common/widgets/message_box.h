// The programs' modal message boxes: a text, no icon, the program's title, OK or Yes/No.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace common {

enum class MessageButtons { Ok, YesNo };

// Shows `text` and returns the button pressed (QMessageBox::Ok, Yes or No). A window is given
// one, so that tests answer its boxes.
using MessageFunction =
    std::function<QMessageBox::StandardButton(const QString& text, MessageButtons buttons)>;

// The real dialog, modal over `parent`, titled `title`, with no icon in it or on its buttons;
// Yes is the default when it is offered. Its lines break where the text breaks them (CR LF as one
// break), unless a line is wider than the screen. It is centred on `parent`'s window, or on the
// screen while that window is hidden. While the program ends on a signal no box is shown: the
// text goes to standard error and the answer is No (or Ok).
QMessageBox::StandardButton show_message_box(QWidget* parent, const QString& title,
                                             const QString& text, MessageButtons buttons);

// Writes "TITLE: TEXT" as one line to standard error, the text's line breaks made blanks: a
// message for a user who answers no box (a logout, a terminal).
void print_message(const QString& title, const QString& text);

}  // namespace common
