// txtOutput's kind of control: a multi-line text box whose text has CR LF line breaks.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace pixdeck {

// A multi-line text box with both scroll bars whose text has CR LF line ends, as the DB lines
// and the clipboard text have; the editor inside keeps plain line breaks.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    QString text() const;
    void set_text(const QString& text);
};

}  // namespace pixdeck
