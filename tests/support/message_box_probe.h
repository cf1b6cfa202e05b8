// Looks at the next message box while it is open, under a theme that puts icons on dialog
// buttons, and answers it with its default button (or its only one).
#pragma once

#include <QMessageBox>
#include <QProxyStyle>
#include <QRect>
#include <QString>
#include <QStringList>

namespace common::testing {

// A desktop theme's habit that Qt follows when it makes a dialog's standard buttons.
class IconButtonsStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override;
};

// What a box showed, taken while it was open.
struct SeenBox {
    bool seen = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons_with_icons;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    int label_lines = 0;
    int text_indent = -1;  // from the layout's left margin to the text
    QRect frame, screen;
};

// The next message box that opens fills `seen` and is answered with its default button, or
// its first button when it has no default.
void look_at_next_box(SeenBox& seen);

// Checks what every box of ours shows: the title, no icon anywhere, no indent, on the screen.
void check_plain(const SeenBox& seen, const QString& title);

}  // namespace common::testing
