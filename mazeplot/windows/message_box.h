// The editor's modal message boxes: a fixed text, no icon, the title "mazeplot", OK or Yes/No.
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

// The real dialog, modal over `parent`, titled "mazeplot", with no icon in it or on its buttons;
// Yes is the default. Its lines break where the text breaks them, unless a line is wider than
// the screen. It is centred on `parent`'s window, or on the screen while that window is hidden.
QMessageBox::StandardButton show_message_box(QWidget* parent, const QString& text,
                                             MessageButtons buttons);

}  // namespace mazeplot
