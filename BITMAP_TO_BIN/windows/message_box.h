// The converter's modal message boxes: a text, no icon, the title "pixdeck", OK or Yes/No.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace pixdeck {

// The real dialog, modal over `parent`, titled "pixdeck", with no icon in it or on its buttons;
// Yes is the default when it is offered. Its lines break where the text breaks them, unless a
// line is wider than the screen. It is centred on `parent`'s window, or on the screen while
// that window is hidden. Returns the button pressed.
QMessageBox::StandardButton show_message_box(QWidget* parent, const QString& text,
                                             QMessageBox::StandardButtons buttons);

}  // namespace pixdeck
