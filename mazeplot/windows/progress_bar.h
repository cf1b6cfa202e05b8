// A progress bar drawn as a row of blocks in a thin box; cheap to repaint at every step.
#pragma once

#include <QProgressBar>

namespace mazeplot {

class ProgressBar : public QProgressBar {
  public:
    explicit ProgressBar(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace mazeplot
