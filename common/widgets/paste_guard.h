// A plain-text box that takes nothing from data that offers no format at all: the toolkit's own
// insert reads the first format of such data, which is not there, and ends the program. A
// clipboard that no program holds hands out such data, so a paste after a fresh login did.
#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace common {

class PasteGuardedTextEdit : public QPlainTextEdit {
  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    // Whether the box refuses `source` although it offers a format; none by default.
    virtual bool refuses(const QMimeData& source) const;

    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    bool takes(const QMimeData* source) const;
};

}  // namespace common
