// The zoom window: Picture1 magnified with a grid, naming the pixel under the pointer and taking a
// click on a pixel as a press on that pixel of Picture1.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace pixdeck {

class ColourTable;
class PictureBox;

class FrmZoom : public QWidget {
    Q_OBJECT

  public:
    // Screen pixels to a pixel of the picture, each way.
    static constexpr int kScale = 16;

    // Shows picture's image magnified and follows it as it changes; the pointer text looks each
    // colour up in table. Both outlive the window (it is a window of Form1, which owns them).
    FrmZoom(const PictureBox& picture, const ColourTable& table, QWidget* parent = nullptr);

    // The text that names the pixel of the picture at pixel: "x 3, y 0, #FF0000, value 4", or
    // with "missing" in place of the value when the table gives no text for its colour.
    QString pixel_text(QPoint pixel) const;

  signals:
    // Any mouse button went down over the magnified pixel at pixel of the picture.
    void pressed(QPoint pixel);

  private:
    void show_pointer(std::optional<QPoint> pixel);
    void picture_changed();

    const PictureBox& picture_;
    const ColourTable& table_;
    // The pixel under the pointer, whose text is shown again when the picture or table changes.
    std::optional<QPoint> pointed_;
    QWidget* imgZoom_ = nullptr;
    QLabel* lblPixel_ = nullptr;
};

}  // namespace pixdeck
