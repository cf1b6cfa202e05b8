// A frame: a thin box around a group of controls, its caption set into the top line.
#pragma once

#include <QString>
#include <QWidget>

namespace mazeplot {

class FrameBox : public QWidget {
  public:
    FrameBox(const QString& caption, QWidget* parent);

    QString caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
};

}  // namespace mazeplot
