// txtOutput's kind of control: a multi-line text box whose text has CR LF line breaks and keeps
// every other character as it was given.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace pixdeck {

// The text of a box's document with every line break as CR LF: paragraph separators (the breaks
// between the document's lines), CR alone, LF alone and CR LF each become CR LF; every other
// character, the line separator U+2028 included, stays as it is.
QString crlf_text(const QString& raw);

// A multi-line text box with both scroll bars and no wrapping. It holds the text it was given
// as it was given, as a classic edit control does; once its document holds something else
// (the user edited it), its text is the document's raw text through crlf_text.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    // The text with CR LF line breaks: what set_text gave while the box still shows it.
    QString text() const;
    // Replaces the text, whose line breaks are CR LF.
    void set_text(const QString& text);

  protected:
    // Shift+Enter breaks the line as Enter does, so the box holds no line separator of its own.
    void keyPressEvent(QKeyEvent* event) override;
    // Data that offers no format at all, as a clipboard that no program holds, inserts nothing:
    // the toolkit's own insert reads its first format, which is not there, and ends the program.
    // Nor does a file dropped or pasted from a file manager: its name has no place in DB lines.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // What set_text gave, and the document's raw text right after.
    QString text_;
    QString shown_raw_;
};

}  // namespace pixdeck
