#include "mazeplot_floors.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <cstring>
#include <string>

#include "field_geometry.h"
#include "status_line.h"

namespace bench {

namespace {

QLabel* floor_label(const QString& text, QWidget* parent, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

QPushButton* floor_button(const QString& text, QWidget* parent, QRect place) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    return button;
}

// Each yield is a full pass of the event loop, made even when nothing is waiting, so the cost of
// the yields themselves is counted.
void yield_times(int yields) {
    for (int step = 0; step < yields; ++step) QCoreApplication::processEvents();
}

}  // namespace

// A surface of the field's size that repaints what it is asked to from one image.
class FloorField : public QWidget {
  public:
    // The image has 16 x 16 pixels for each cell, and the widget is placed at cell 1 with the
    // image's size, so image and widget coordinates are the same.
    explicit FloorField(QWidget* parent)
        : QWidget(parent),
          image_(mazeplot::kColumns * 16, mazeplot::kRows * 16, QImage::Format_RGB32) {
        // One plain colour for each picture, indexed by the kind's number. The colours must stay
        // different from one another, because shows() tells kinds apart by a single pixel.
        const QRgb colours[] = {qRgb(192, 192, 192), qRgb(0, 160, 0), qRgb(160, 0, 0),
                                qRgb(96, 96, 96), qRgb(0, 0, 160)};
        for (std::size_t kind = 0; kind < pictures_.size(); ++kind) {
            pictures_[kind] = QImage(16, 16, QImage::Format_RGB32);
            pictures_[kind].fill(colours[kind]);
        }
        image_.fill(colours[0]);
        setGeometry(mazeplot::cell_left(1), mazeplot::cell_top(1), image_.width(), image_.height());
        // The image covers the whole widget, so Qt need not erase the background before each
        // paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

    // Copies a cell's picture into the image, row by row.
    void draw_cell(int cell, mazeplot::Kind kind) {
        // The remainder keeps the index within the five pictures: a kind numbered 5 would take
        // picture 0.
        const QImage& picture = pictures_[static_cast<std::size_t>(kind) % pictures_.size()];
        const QRect place = cell_rect(cell);
        // One detach check for the cell, not one a line.
        uchar* const bits = image_.bits();
        const qsizetype stride = image_.bytesPerLine();
        for (int line = 0; line < 16; ++line) {
            std::memcpy(
                reinterpret_cast<QRgb*>(bits + (place.top() + line) * stride) + place.left(),
                picture.constScanLine(line), 16 * sizeof(QRgb));
        }
    }

    // One corner pixel is enough, since every picture is a single colour. This reads the image and
    // not the screen, so it is true even before the repaint.
    bool shows(int cell, mazeplot::Kind kind) const {
        const QRect place = cell_rect(cell);
        return image_.pixel(place.topLeft()) ==
               pictures_[static_cast<std::size_t>(kind) % pictures_.size()].pixel(0, 0);
    }

    // The cell positions are in the parent's coordinates. Subtracting the widget's own position
    // turns them into image coordinates, with cell 1 at (0, 0).
    QRect cell_rect(int cell) const {
        return {mazeplot::cell_left(cell) - x(), mazeplot::cell_top(cell) - y(), 16, 16};
    }

  protected:
    // Copies just the area asked for, so an update of one cell costs one 16 x 16 block.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect area = event->rect();
        painter.drawImage(area, image_, area);
    }

  private:
    QImage image_;
    std::array<QImage, 5> pictures_;
};

QFont floor_sans_serif(qreal points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont floor_fixed_face() {
    QFont fixed(QStringLiteral("Fixedsys"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(9.75);
    return fixed;
}

QPlainTextEdit* floor_text_box(QWidget* parent, QRect place) {
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(place);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    QFont code_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code_font.setPointSizeF(9);
    box->setFont(code_font);
    // The tab stop is set in pixels, so it has to be measured with the same font the box was
    // given.
    box->setTabStopDistance(8 * QFontMetricsF(code_font).horizontalAdvance(QLatin1Char(' ')));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// The frame is a child of the window and a sibling of the text box. Qt stacks later siblings on
// top, so the box must be created first; both windows declare box_ before wait_ for that.
FloorPleaseWait::FloorPleaseWait(QWidget* parent, QRect place, const QString& what_text)
    : frame(new QWidget(parent)) {
    frame->setGeometry(place);
    QPalette colours = frame->palette();
    // Gives the frame the background colour of a text box in place of the window's grey.
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    frame->setPalette(colours);
    frame->setAutoFillBackground(true);
    please_wait = floor_label(QStringLiteral("Please wait!"), frame, QRect(2, 13, 284, 36));
    please_wait->setAlignment(Qt::AlignCenter);
    please_wait->setFont(floor_sans_serif(18, true));
    what = floor_label(what_text, frame, QRect(5, 55, 274, 17));
    what->setAlignment(Qt::AlignCenter);
    progress = new QProgressBar(frame);
    progress->setGeometry(23, 79, 246, 22);
    progress->setTextVisible(false);
}

FloorOutput::FloorOutput()
    : QWidget(nullptr, Qt::Window),
      box_(floor_text_box(this, QRect(1, 3, 515, 265))),
      wait_(this, QRect(109, 54, 289, 110), QStringLiteral("Generating Level Code...")) {
    resize(519, 307);
    // Children without a font of their own take this one; the "Please wait!" label keeps its bold
    // 18 points.
    setFont(floor_sans_serif(8));
    cut_ = floor_button(QStringLiteral("Cut"), this, QRect(3, 278, 62, 23));
    floor_button(QStringLiteral("Close"), this, QRect(454, 278, 62, 23));
    auto* note = floor_label(
        QStringLiteral(
            "insert this code into LEVEL_SEG segment. Segment size cannot be over ~65kb!"),
        this, QRect(112, 273, 290, 34));
    note->setWordWrap(true);
}

// The yields come after the frame is shown and before the text is set, so that the frame gets
// painted as it does in a real run. The last processEvents() paints the finished text inside the
// caller's timing.
void FloorOutput::run(const QString& text, int yields) {
    cut_->setEnabled(false);
    wait_.frame->show();
    show();
    yield_times(yields);
    box_->setPlainText(text);
    wait_.frame->hide();
    cut_->setEnabled(true);
    QCoreApplication::processEvents();
}

FloorMain::FloorMain() : QWidget(nullptr), field_(new FloorField(this)) {
    resize(780, 546);
    setFont(floor_sans_serif(7.5));
    status_ = floor_label(QStringLiteral("lblXY"), this, QRect(86, -2, 40, 15));
    status_->setFont(floor_fixed_face());
    label_box_ = new QLineEdit(QStringLiteral("LEVEL_"), this);
    label_box_->setGeometry(708, 13, 66, 23);
}

QWidget& FloorMain::field() const { return *field_; }

// kinds_ is indexed by cell number, which starts at 1. However many cells are drawn, the single
// update() at the end leads to one repaint.
void FloorMain::show_field(const mazeplot::LevelGrid& grid) {
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        kinds_[cell] = grid.cell_kind(cell);
        field_->draw_cell(cell, kinds_[cell]);
    }
    field_->update();
}

// The status line is made from the kind the cell had before, so it must come ahead of the change
// to Apple. Painting the same cell again reports Apple. The cell must be from 1 to kCellCount, as
// it indexes kinds_ directly.
void FloorMain::paint_cell(int cell) {
    const std::string line = mazeplot::status_line(cell, mazeplot::kind_text(kinds_[cell]));
    const QString status = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    status_->setText(status);
    // One measure of the text, as a label's size hint takes it.
    status_->resize(status_->fontMetrics()
                        .boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::TextExpandTabs, status)
                        .size());
    kinds_[cell] = mazeplot::Kind::Apple;
    field_->draw_cell(cell, mazeplot::Kind::Apple);
    field_->update(field_->cell_rect(cell));
}

bool FloorMain::shows(int cell, mazeplot::Kind kind) const { return field_->shows(cell, kind); }

// The screen keeps the old picture until something else asks for a repaint.
void FloorMain::clear_field() {
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        kinds_[cell] = mazeplot::Kind::Empty;
        field_->draw_cell(cell, mazeplot::Kind::Empty);
    }
}

FloorLoad::FloorLoad(FloorMain& owner)
    : QDialog(&owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      box_(floor_text_box(this, QRect(3, 1, 515, 265))),
      wait_(this, QRect(108, 51, 289, 110), QStringLiteral("Loading Level Code...")) {
    setModal(true);
    setFixedSize(519, 297);
    setFont(floor_sans_serif(8));
    // Hidden explicitly, or the frame would appear together with the dialog and cover the box
    // before a load starts.
    wait_.frame->hide();
    floor_button(QStringLiteral("Load"), this, QRect(5, 272, 143, 23));
    floor_button(QStringLiteral("Clear"), this, QRect(154, 272, 85, 23));
    auto* note =
        floor_label(QStringLiteral("paste code from LEVEL_SEG into the text box, and click "
                                   "\"Load\"."),
                    this, QRect(245, 268, 193, 36));
    note->setWordWrap(true);
    floor_button(QStringLiteral("Close"), this, QRect(447, 272, 62, 23));
}

void FloorLoad::load(const mazeplot::LevelGrid& loaded, const QString& label, int yields) {
    // No caret blinks in the box while the frame is up: a blink lays out the caret's whole
    // line again, which for one line of millions of characters takes longer than the blink.
    box_->clearFocus();
    wait_.frame->show();
    yield_times(yields);
    // The result goes straight into the owner, and close() ends the dialog's modal loop. The
    // field's repaint is still pending then, so a caller that times it must process events
    // afterwards.
    owner_.label_box().setText(label);
    owner_.show_field(loaded);
    wait_.frame->hide();
    close();
}

}  // namespace bench
