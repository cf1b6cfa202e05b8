// The floor for start-up and memory: the least a window must do to show what the editor's main
// window shows at start, with stock Qt widgets. The same widgets at the same places (the status
// label, the Level ID label and box, three buttons, the check box, the wrapped help label, the
// group of four option buttons, the home-page label), the same 14 captions in the same three
// faces (the window's 7.5 pt sans serif, the fixed-width 9.75 pt face of the status line, the
// bold 12 pt face of the home page), and the field: 1,160 cells drawn from the same two cell
// pictures into one image that the field's surface paints from. Shown and left running.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "field_geometry.h"
#include "head.xpm"
#include "level_grid.h"
#include "mazeplot_floors.h"
#include "tile.xpm"

namespace {

// The field at start: the empty cell's picture everywhere but the head's cell.
class Field : public QWidget {
  public:
    explicit Field(QWidget* parent)
        : QWidget(parent),
          image_(mazeplot::kColumns * mazeplot::kCellSize, mazeplot::kRows * mazeplot::kCellSize,
                 QImage::Format_RGB32) {
        const QImage tile = QImage(tile_xpm).convertToFormat(QImage::Format_RGB32);
        const QImage head = QImage(head_xpm).convertToFormat(QImage::Format_RGB32);
        QPainter painter(&image_);
        const int left = mazeplot::cell_left(1);
        const int top = mazeplot::cell_top(1);
        for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
            painter.drawImage(mazeplot::cell_left(cell) - left, mazeplot::cell_top(cell) - top,
                              cell == mazeplot::kHeadCell ? head : tile);
        }
        setGeometry(left, top, image_.width(), image_.height());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), image_, event->rect());
    }

  private:
    QImage image_;
};

template <typename Widget>
Widget* placed(Widget* widget, QRect place) {
    widget->setGeometry(place);
    return widget;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setGeometry(4, 23, 780, 546);
    window.setFont(bench::floor_sans_serif(7.5));
    new Field(&window);

    auto* status = placed(new QLabel(QStringLiteral("lblXY"), &window), QRect(86, -2, 40, 15));
    status->setFont(bench::floor_fixed_face());

    placed(new QLabel(QStringLiteral("Level ID:"), &window), QRect(662, 19, 45, 13));
    placed(new QLineEdit(QStringLiteral("LEVEL_"), &window), QRect(708, 13, 66, 23));
    placed(new QPushButton(QStringLiteral("Generate the Code"), &window), QRect(661, 46, 113, 25));
    placed(new QPushButton(QStringLiteral("Clear"), &window), QRect(661, 78, 113, 25));
    placed(new QPushButton(QStringLiteral("Load"), &window), QRect(661, 110, 113, 25));
    placed(new QCheckBox(QStringLiteral("Grid"), &window), QRect(677, 153, 81, 17));
    auto* help = placed(new QLabel(QStringLiteral("Hold SHIFT to  draw, or simply click. You can "
                                                  "also delete using Right mouse button."),
                                   &window),
                        QRect(653, 223, 123, 94));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* group =
        placed(new QGroupBox(QStringLiteral(" What to set? "), &window), QRect(9, 489, 377, 49));
    auto* apple = placed(new QRadioButton(QStringLiteral("Apple"), group), QRect(19, 20, 62, 13));
    placed(new QRadioButton(QStringLiteral("Mine"), group), QRect(108, 21, 59, 13));
    placed(new QRadioButton(QStringLiteral("Stone"), group), QRect(194, 22, 59, 13));
    placed(new QRadioButton(QStringLiteral("Delete"), group), QRect(293, 22, 78, 13));
    apple->setChecked(true);
    apple->setFocus();

    auto* url = placed(new QLabel(QStringLiteral(" " MAZEPLOT_HOME_PAGE), &window),
                       QRect(474, 507, 226, 20));
    url->setFont(bench::floor_sans_serif(12, true));
    url->setAutoFillBackground(true);
    QPalette link_colours = url->palette();
    link_colours.setColor(QPalette::Window, QColor(255, 255, 192));
    link_colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    url->setPalette(link_colours);

    window.show();
    return app.exec();
}
