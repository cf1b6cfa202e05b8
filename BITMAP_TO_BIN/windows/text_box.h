// txtOutput's kind of control: a multi-line text box whose text has CR LF line breaks and keeps
// every other character as it was given.
#pragma once

#include <QString>

#include "common/widgets/paste_guard.h"

namespace pixdeck {

// A multi-line text box with both scroll bars and no wrapping. It holds the text it was given
// as it was given, as a classic edit control does; once its document holds something else
// (the user edited it), its text is the document's raw text with CR LF line breaks.
class MultiLineTextBox : public common::PasteGuardedTextEdit {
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
    // A file dropped or pasted from a file manager inserts nothing: its name has no place in DB
    // lines.
    bool refuses(const QMimeData& source) const override;

  private:
    // What set_text gave, and the document's raw text right after.
    QString text_;
    QString shown_raw_;
};

}  // namespace pixdeck
