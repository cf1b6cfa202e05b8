// The field view: one drawing surface for the 1,160 cells that routes the pointer per cell.
#pragma once

#include <QWidget>

#include "field_geometry.h"
#include "field_picture.h"
#include "image_list.h"
#include "level_grid.h"
#include "repaint_hold.h"

namespace mazeplot {

// Pointer events go per cell, the way a toolkit routes them to one control per cell: from a
// press to its release every event goes to the pressed cell.
class FieldView : public QWidget {
    Q_OBJECT

  public:
    // Shows `grid` with `pictures`; the view is placed over the cells' area of `parent`, whose
    // client-area pixels the cell positions are given in.
    FieldView(const LevelGrid& grid, const ImageList& pictures, QWidget* parent);

    // Shows the cells of `grid` from now on (another level of the document).
    void show_grid(const LevelGrid& grid);

    // Gives every cell a single-line border, or takes it away.
    void set_borders(bool on);
    bool borders() const { return field_.borders(); }

    // Draws one cell afresh and repaints it, nothing else.
    void repaint_cell(int index);
    // While held, a changed cell is drawn into the field's image at once but reaches the screen
    // with the others at most every RepaintHold::kIntervalMs and when the hold ends: a load
    // changes a cell every few characters, and one repaint per change costs more than the load's
    // own steps. A paint the window system asks for meanwhile shows the field as it is.
    void hold_repaints(bool held);
    // Where cell `index` lies in this view's own pixels.
    QRect cell_rect(int index) const;

  signals:
    // A button went down on a cell.
    void cellMouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The pointer moved over a cell, or anywhere while a button pressed on that cell is held.
    void cellMouseMove(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The cell under a pixel of this view, 0 for none.
    int cell_under(QPointF local) const;

    // The whole field as drawn; a repaint copies from its image.
    FieldPicture field_;
    RepaintHold repaints_;
    // The cell that owns the pointer from a press until every button is up again; 0 for none.
    int pressed_cell_ = 0;
};

}  // namespace mazeplot
