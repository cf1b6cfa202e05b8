// Modal message boxes of the editor: a fixed text, no icon, the program's title, and an OK
// button or Yes and No with Yes the default.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace mazeplot {

enum class MessageButtons { Ok, YesNo };

// Shows `text` and returns the button pressed (QMessageBox::Ok, Yes or No).
using MessageFunction =
    std::function<QMessageBox::StandardButton(const QString& text, MessageButtons buttons)>;

// The real dialog, modal over `parent`, titled "mazeplot", without an icon.
QMessageBox::StandardButton show_message_box(QWidget* parent, const QString& text,
                                             MessageButtons buttons);

}  // namespace mazeplot
