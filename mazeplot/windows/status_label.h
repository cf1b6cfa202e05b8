// The status line's label: a QLabel whose size hint for a plain one-line text comes from one
// text layout instead of the three that QLabel's own hint makes (its hint, its one-line height
// and its narrowest width), so a label that is sized to its text at every pointer move lays the
// text out once for its size. The size is the one QLabel gives; the label draws as a QLabel.
#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

namespace mazeplot {

class StatusLabel : public QLabel {
  public:
    StatusLabel(const QString& text, QWidget* parent);

    QSize sizeHint() const override;

  private:
    // Whether the label is in the one state that the short way covers: plain text, no frame,
    // margin, indent, word wrap, buddy, minimum size or text interaction.
    bool plain_one_layout() const;
};

}  // namespace mazeplot
