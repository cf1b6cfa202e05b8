#include "text_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "common/widgets/code_text.h"

namespace pixdeck {

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : PasteGuardedTextEdit(parent) {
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
    return common::crlf_text(raw);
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

bool MultiLineTextBox::refuses(const QMimeData& source) const { return carries_files(source); }

}  // namespace pixdeck
