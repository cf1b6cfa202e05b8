/*
 * Presents the colour table to Qt's list views as one model with a column for codes and one for
 * replacements, and gives the window helpers to read and set a list's single selection. Changes to
 * rows go through the model, which announces them to both views.
 */
#include "table_lists.h"

#include <QItemSelectionModel>
#include <QListView>
#include <optional>
#include <utility>

#include "colour.h"
#include "text_form.h"

namespace pixdeck {

TableModel::TableModel(ColourTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : table_.size();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QModelIndex TableModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= table_.size() ||
        column >= kColumnCount) {
        return {};
    }
    return createIndex(row, column);
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    // An index kept from before a removal may point past the last row.
    if (!index.isValid() || index.row() >= table_.size()) return {};
    const TableRow& row = table_.rows()[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole) {
        // Both texts of a row stand for its code's colour; a code that is no colour has no tip.
        const std::optional<ColourValue> colour = colour_value_of(row.code);
        if (!colour) return {};
        return QString::fromStdString(colour_channels(*colour));
    }
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(
        shown_text(index.column() == kCodes ? row.code : row.replacement));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void TableModel::assign(std::vector<TableRow> rows) {
    beginResetModel();
    table_.assign(std::move(rows));
    endResetModel();
}

void TableModel::add(std::string code, std::string replacement) {
    // Announces the position the row will take at the end: with 3 rows, row 3.
    beginInsertRows({}, table_.size(), table_.size());
    table_.add(std::move(code), std::move(replacement));
    endInsertRows();
}

void TableModel::remove_at(int position) {
    // Checked before the removal is announced, since an announcement without a removal would leave
    // the views wrong.
    if (position < 0 || position >= table_.size()) return;
    beginRemoveRows({}, position, position);
    table_.remove_at(position);
    endRemoveRows();
}

void show_column(QListView& view, TableModel& model, TableModel::Column column) {
    view.setModel(&model);
    view.setModelColumn(column);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setUniformItemSizes(true);
}

int selected_row(const QListView& view) {
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void select_row(QListView& view, int position) {
    // Ends the exchange between the two lists, whose handlers each call this for the other.
    if (selected_row(view) == position) return;
    QItemSelectionModel& selection = *view.selectionModel();
    const QAbstractItemModel& model = *view.model();
    // Any position outside the rows, such as -1, clears the selection.
    if (position < 0 || position >= model.rowCount()) {
        selection.clearSelection();
        // The current index is dropped as well, so no row keeps the keyboard focus mark.
        selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    } else {
        selection.setCurrentIndex(model.index(position, view.modelColumn()),
                                  QItemSelectionModel::ClearAndSelect);
    }
}

}  // namespace pixdeck
