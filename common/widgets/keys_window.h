// The "Keys" window: a list of the keys and pointer actions of the window it was opened from.
#pragma once

#include <QKeySequence>
#include <QWidget>
#include <span>

#include "common/widgets/key_row.h"

class QTableWidget;

namespace common {

class KeysWindow : public QWidget {
  public:
    // A window of its own (objectName frmKeys), titled "Keys", listing `rows` in their order;
    // it stays above `owner`, goes with it and closes on Escape.
    KeysWindow(std::span<const KeyRow> rows, QWidget& owner);

    // The list of keys: one row per key, the keys and what they do.
    QTableWidget* list() const { return list_; }

  private:
    QTableWidget* list_ = nullptr;
};

// The shortcut's key sequence of `row` (empty when the row has none).
QKeySequence key_sequence(const KeyRow& row);

// Makes F1 in `window` open its keys window listing `rows`, or raise the one already open.
// `help_row` is the row of `rows` that names F1.
void bind_keys_window(QWidget& window, std::span<const KeyRow> rows, const KeyRow& help_row);

}  // namespace common
