#include "text_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace pixdeck {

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

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const {
    // The document turns some characters of a given text into line breaks (U+2029, a lone CR),
    // so a box that still shows the text it was given answers with that text itself.
    const QString raw = document()->toRawText();
    if (raw == shown_raw_) return text_;
    return crlf_text(raw);
}

void MultiLineTextBox::set_text(const QString& text) {
    setPlainText(text);
    text_ = text;
    shown_raw_ = document()->toRawText();
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::ShiftModifier)) {
        textCursor().insertBlock();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

namespace {

// Data that carries local files, as a file manager's drag or copy does alongside their names.
bool carries_files(const QMimeData& source) {
    if (!source.hasUrls()) return false;
    const QList<QUrl> urls = source.urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

}  // namespace

bool MultiLineTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && !source->formats().isEmpty() && !carries_files(*source) &&
           QPlainTextEdit::canInsertFromMimeData(source);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || source->formats().isEmpty() || carries_files(*source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace pixdeck
