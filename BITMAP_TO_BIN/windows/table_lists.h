// The colour code table as the two list boxes show it: one model over the core's table, a
// column of codes and a column of replacement texts, each list box a view of one column.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "colour_table.h"

class QListView;

namespace pixdeck {

class TableModel : public QAbstractTableModel {
  public:
    enum Column { kCodes = 0, kReplacements = 1 };
    static constexpr int kColumnCount = 2;

    // Shows `table`, which changes only through this model while the model lives.
    explicit TableModel(ColourTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The index of a row and column of the table, tested against its bounds directly: a list
    // asks for every row each time it lays its rows out.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    // A text as shown_text shows it for the display role; for the tool tip role, the colour of
    // the row's code as "#RRGGBB: R r, G g, B b", or nothing when the code is no colour.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Selectable and enabled, never editable, as list box items are.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The table's changes, announced to the views.
    void assign(std::vector<TableRow> rows);
    void add(std::string code, std::string replacement);
    void remove_at(int position);

  private:
    ColourTable& table_;
};

// Makes `view` a list box of one column of `model`: single selection, rows of one height.
void show_column(QListView& view, TableModel& model, TableModel::Column column);

// The selected position of a list box, -1 when nothing is selected.
int selected_row(const QListView& view);

// Selects `position` in a list box (nothing for -1 or a position outside the list) and makes it
// the current row; selecting what is already selected changes nothing, so no signal follows.
void select_row(QListView& view, int position);

}  // namespace pixdeck
