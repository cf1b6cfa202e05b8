/*
 * Builds the list of a window's keys and opens it from a shortcut. bind_keys_window ties the
 * shortcut to its window, and an activation either builds a KeysWindow or brings back the one
 * still open. The rows are only viewed through a span, so their storage must outlive the binding.
 */
#include "keys_window.h"

#include <QHeaderView>
#include <QPointer>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace common {

namespace {

QString text_of(std::string_view text) {
    // The length is passed because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableWidgetItem* cell(std::string_view text) {
    auto* item = new QTableWidgetItem(text_of(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

KeysWindow::KeysWindow(std::span<const KeyRow> rows, QWidget& owner) : QWidget(&owner, Qt::Window) {
    setObjectName(QStringLiteral("frmKeys"));
    setWindowTitle(QStringLiteral("Keys"));
    // Closing deletes the window, which empties the QPointer in bind_keys_window, so the next
    // activation builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    list_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    list_->setObjectName(QStringLiteral("lstKeys"));
    list_->setAccessibleName(QStringLiteral("Keys"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("What they do")});
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    for (int row = 0; row < list_->rowCount(); ++row) {
        const KeyRow& key = rows[static_cast<std::size_t>(row)];
        list_->setItem(row, 0, cell(key.keys));
        list_->setItem(row, 1, cell(key.action));
    }
    list_->resizeColumnsToContents();
    list_->horizontalHeader()->setStretchLastSection(true);
    if (list_->rowCount() > 0) {
        list_->setCurrentCell(0, 0);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    const int width = list_->horizontalHeader()->length() + 2 * list_->frameWidth() + 24;
    // Ten rows ask for a height of 80 + 24 * 10 = 320; from 20 rows on it stays at 560.
    resize(std::max(width, 360), std::min(80 + 24 * list_->rowCount(), 560));
}

QKeySequence key_sequence(const KeyRow& row) {
    return QKeySequence(text_of(row.shortcut), QKeySequence::PortableText);
}

void bind_keys_window(QWidget& window, std::span<const KeyRow> rows, const KeyRow& help_row) {
    auto* shortcut = new QShortcut(key_sequence(help_row), &window);
    // The lambda is mutable because it keeps the QPointer from one activation to the next; with
    // `window` as context, the connection ends with the window it refers to.
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, rows, keys = QPointer<KeysWindow>()]() mutable {
                         if (!keys) {
                             keys = new KeysWindow(rows, window);
                         }
                         keys->show();
                         keys->raise();
                         keys->activateWindow();
                     });
}

}  // namespace common
