// The floors of the editor's window figures: bare Qt windows with the same kinds of widgets at
// the same places, sizes and fonts as the editor's, doing the least any implementation must do
// for the same visible result: the same number of yields, the final text set and painted once,
// no progress steps.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QWidget>

#include "level_grid.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace bench {

class FloorField;

// The faces of the editor's windows: "MS Sans Serif" or the nearest sans serif, and the status
// line's fixed-width 9.75 pt face.
QFont floor_sans_serif(qreal points, bool bold = false);
QFont floor_fixed_face();

// A text box with the settings of the editor's code boxes: no wrapping, both scroll bars, a
// fixed-width face of 9 points with a tab stop every eight characters.
QPlainTextEdit* floor_text_box(QWidget* parent, QRect place);

// The "Please wait!" frame over a text box, with its two labels and a progress bar.
struct FloorPleaseWait {
    FloorPleaseWait(QWidget* parent, QRect place, const QString& what);
    QWidget* frame;
    QLabel* please_wait;
    QLabel* what;
    QProgressBar* progress;
};

// The output window's floor: 519 x 307, a text box, the frame, two buttons and a label.
class FloorOutput : public QWidget {
  public:
    FloorOutput();
    // A run's visible work: the frame shown, `yields` yields, the text set, the frame hidden and
    // the window repainted. The window is shown first if it is not.
    void run(const QString& text, int yields);
    QPlainTextEdit* box() const { return box_; }

  private:
    QPlainTextEdit* box_;
    FloorPleaseWait wait_;
    QPushButton* cut_;
};

// The main window's floor: 780 x 546 with a field surface of the field's size that repaints
// from one image, a label line and a text box for the level label.
class FloorMain : public QWidget {
  public:
    FloorMain();
    // Draws every cell of `grid` into the field's image once and schedules one repaint of it.
    void show_field(const mazeplot::LevelGrid& grid);
    // A Shift-move over `cell`: the status line of the cell as it was set in the status label's
    // fixed-width face and the label sized to it with one measure, then the cell's pixel block
    // set to the apple's and repainted.
    void paint_cell(int cell);
    // Whether `cell` shows `kind`'s picture in the field's image.
    bool shows(int cell, mazeplot::Kind kind) const;
    // Empties every cell of the field's image, without a repaint.
    void clear_field();
    QLineEdit& label_box() const { return *label_box_; }
    QLabel& status() const { return *status_; }
    QWidget& field() const;

  private:
    FloorField* field_;
    QLabel* status_;
    QLineEdit* label_box_;
    mazeplot::Kind kinds_[mazeplot::kElementCount] = {};
};

// The load window's floor: a fixed 519 x 297 dialog over `owner` with a text box, the frame,
// three buttons and a label.
class FloorLoad : public QDialog {
  public:
    explicit FloorLoad(FloorMain& owner);
    QPlainTextEdit& box() const { return *box_; }
    // A load's visible work: the frame shown over the box (which keeps its text, without a
    // caret), `yields` yields, the field and the label shown as the load leaves them, the window
    // closed.
    void load(const mazeplot::LevelGrid& loaded, const QString& label, int yields);

  private:
    FloorMain& owner_;
    QPlainTextEdit* box_;
    FloorPleaseWait wait_;
};

}  // namespace bench
