#include "code_box.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>
#include <QPlainTextEdit>

namespace mazeplot {

QPlainTextEdit* make_code_box(QWidget* parent, const QRect& place) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("Text1"));
    box->setGeometry(place);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control; the TABs of level code come in by pasting.
    box->setTabChangesFocus(true);
    // The code reads best in columns: a fixed-width face and a tab stop every four characters.
    QFont code_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code_font.setPointSizeF(9);
    box->setFont(code_font);
    box->setTabStopDistance(4 * QFontMetricsF(code_font).horizontalAdvance(QLatin1Char(' ')));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

void give_text_box_colours(QWidget& frame) {
    QPalette colours = frame.palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    frame.setPalette(colours);
    frame.setAutoFillBackground(true);
}

}  // namespace mazeplot
