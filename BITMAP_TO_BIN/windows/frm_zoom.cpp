/*
 * Magnifies the picture of a PictureBox and reports on the pixel under the pointer. The view
 * inside the window turns pointer positions into picture pixels and hands them on through two
 * callbacks: a hover fills the text line, a press leaves as the window's own signal. Picture and
 * table are held by reference and read afresh at each paint or text, so nothing is copied that
 * could go stale. The picture's change signal drives both the repaint and the renewed text.
 */
#include "frm_zoom.h"

#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <cmath>
#include <functional>
#include <utility>

#include "colour.h"
#include "colour_table.h"
#include "common/widgets/keys_window.h"
#include "common/widgets/place.h"
#include "db_lines.h"
#include "form1_keys.h"
#include "picture_box.h"
#include "text_form.h"

namespace pixdeck {

namespace {

constexpr int kZoomSide = kPictureSize * FrmZoom::kScale;
constexpr int kMargin = 8;
constexpr int kTextHeight = 18;

// The magnified picture: draws the image at kScale with a grid between the pixels and routes the
// pointer per pixel.
class ZoomView : public QWidget {
  public:
    using Hovered = std::function<void(std::optional<QPoint>)>;
    using Pressed = std::function<void(QPoint)>;

    ZoomView(const PictureBox& picture, Hovered hovered, Pressed pressed, QWidget* parent)
        : QWidget(parent),
          picture_(picture),
          hovered_(std::move(hovered)),
          pressed_(std::move(pressed)) {
        // Without tracking, Qt sends move events only while a button is held, and plain hovering
        // would name no pixel.
        setMouseTracking(true);
        // Qt clears no background under this attribute, so paintEvent has to cover the whole
        // widget itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Unsmoothed scaling keeps each picture pixel a flat square of one colour instead of
        // blending it into its neighbours.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, kZoomSide, kZoomSide), picture_.image());
        painter.setPen(QColor(128, 128, 128));
        for (int line = 0; line <= kPictureSize; ++line) {
            // The closing line would fall at 16 * 16 = 256, one past the last screen pixel, so it
            // is drawn at 255.
            const int at = std::min(line * FrmZoom::kScale, kZoomSide - 1);
            painter.drawLine(at, 0, at, kZoomSide - 1);
            painter.drawLine(0, at, kZoomSide - 1, at);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override { hovered_(pixel_at(event->position())); }

    void leaveEvent(QEvent*) override { hovered_(std::nullopt); }

    void mousePressEvent(QMouseEvent* event) override {
        if (const std::optional<QPoint> pixel = pixel_at(event->position())) pressed_(*pixel);
        event->accept();
    }

  private:
    // The picture's pixel under a position, as Picture1 floors a position between screen pixels.
    static std::optional<QPoint> pixel_at(QPointF at) {
        // Floor, not a bare cast: with a button held, moves arrive from outside the view too, and
        // x = -3 gives -0.19, which a cast would turn into column 0. Floor gives -1, which the
        // bounds test rejects; x = 47.9 gives column 2.
        const QPoint pixel(static_cast<int>(std::floor(at.x() / FrmZoom::kScale)),
                           static_cast<int>(std::floor(at.y() / FrmZoom::kScale)));
        if (!QRect(0, 0, kPictureSize, kPictureSize).contains(pixel)) return std::nullopt;
        return pixel;
    }

    const PictureBox& picture_;
    Hovered hovered_;
    Pressed pressed_;
};

}  // namespace

FrmZoom::FrmZoom(const PictureBox& picture, const ColourTable& table, QWidget* parent)
    : QWidget(parent, Qt::Window), picture_(picture), table_(table) {
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral("Zoom"));
    setAccessibleName(QStringLiteral("Zoom"));
    // Three margins in height: above the picture, between picture and text, and below the text.
    setFixedSize(kZoomSide + 2 * kMargin, kZoomSide + 3 * kMargin + kTextHeight);

    imgZoom_ =
        common::place(new ZoomView(
                          picture_, [this](std::optional<QPoint> pixel) { show_pointer(pixel); },
                          [this](QPoint pixel) { emit pressed(pixel); }, this),
                      "imgZoom", QRect(kMargin, kMargin, kZoomSide, kZoomSide));
    imgZoom_->setAccessibleName(tr("Picture1 magnified %1 times").arg(kScale));
    lblPixel_ = common::place(new QLabel(this), "lblPixel",
                              QRect(kMargin, kZoomSide + 2 * kMargin, kZoomSide, kTextHeight));
    lblPixel_->setAccessibleName(tr("Pixel under the pointer"));

    connect(&picture_, &PictureBox::changed, this, &FrmZoom::picture_changed);
    common::bind_keys_window(*this, keys::kFrmZoom, keys::kKeys);
    connect(new QShortcut(common::key_sequence(keys::kCloseZoom), this), &QShortcut::activated,
            this, &QWidget::close);
}

QString FrmZoom::pixel_text(QPoint pixel) const {
    // The pixel is looked up as Make Bin looks it up, a transparent one by the transparent row.
    const PicturePixels& pixels = picture_.pixels();
    // The key depends on whether the table has a transparent row, so the same pixel can read as
    // transparent with one table and by its colour with another.
    const ColourValue key = pixels.key(pixel.x(), pixel.y(), has_transparent_row(table_));
    const std::string& replacement = table_.find_replacement(colour_code(key));
    const std::string colour = key == kTransparentValue
                                   ? std::string(kTransparentCode)
                                   : colour_hex(pixels.at(pixel.x(), pixel.y()));
    const QString shown = replacement.empty()
                              ? tr("missing")
                              : tr("value %1").arg(QString::fromStdString(shown_text(replacement)));
    // The last two texts go in through one arg call, so a "%1" or the like inside a replacement
    // text is not taken for a place marker.
    return tr("x %1, y %2, %3, %4")
        .arg(pixel.x())
        .arg(pixel.y())
        .arg(QString::fromStdString(colour), shown);
}

void FrmZoom::show_pointer(std::optional<QPoint> pixel) {
    // Kept even when empty, so that a later picture change does not bring back text for a pointer
    // that has left.
    pointed_ = pixel;
    lblPixel_->setText(pixel ? pixel_text(*pixel) : QString());
}

void FrmZoom::picture_changed() {
    imgZoom_->update();
    show_pointer(pointed_);
}

}  // namespace pixdeck
