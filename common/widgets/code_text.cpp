#include "common/widgets/code_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace common {

QString crlf_text(const QString& raw) {
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QChar::ParagraphSeparator || c == QLatin1Char('\n')) {
            text += QStringLiteral("\r\n");
        } else if (c == QLatin1Char('\r')) {
            text += QStringLiteral("\r\n");
            if (i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n')) ++i;
        } else {
            text += c;
        }
    }
    return text;
}

QString code_box_text(const QPlainTextEdit& box) {
    // The document keeps each line break as a paragraph separator and every other character as
    // it was typed or pasted.
    return crlf_text(box.document()->toRawText());
}

QString box_form(const QString& text) {
    QString form = text;
    form.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return form;
}

QString box_form(std::string_view text) {
    return box_form(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace common
