/*
 * Puts one test, takes, in front of both the toolkit's question whether data can be inserted and
 * the insert itself.
 */
#include "common/widgets/paste_guard.h"

#include <QMimeData>

namespace common {

bool PasteGuardedTextEdit::refuses(const QMimeData&) const { return false; }

bool PasteGuardedTextEdit::takes(const QMimeData* source) const {
    // The null test comes first because refuses needs a reference.
    return source != nullptr && !source->formats().isEmpty() && !refuses(*source);
}

bool PasteGuardedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return takes(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PasteGuardedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!takes(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace common
