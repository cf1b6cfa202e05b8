#include "message_box.h"

namespace mazeplot {

QMessageBox::StandardButton show_message_box(QWidget* parent, const QString& text,
                                             MessageButtons buttons) {
    const bool yes_no = buttons == MessageButtons::YesNo;
    // The texts break their lines with CR LF; the dialog wants one line break character.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("mazeplot"), shown,
                    yes_no ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
    box.setDefaultButton(yes_no ? QMessageBox::Yes : QMessageBox::Ok);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace mazeplot
