// The load window "Load Level Data": the user pastes level code into its text box and clicks
// "Load"; the field and the main window's level label are read back from it.
#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>
#include <string>

#include "level_grid.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QHideEvent;
class QShowEvent;

namespace mazeplot {

class FrameBox;

class FrmLoad : public QDialog {
    Q_OBJECT

  public:
    using Yield = std::function<void()>;

    // `grid` is cleared and filled by a load; `level_id` is the main window's txtLEVEL_ID.
    FrmLoad(LevelGrid& grid, QLineEdit& level_id, QWidget* parent = nullptr);

    // Replaces the call that processes pending events between the steps of a load
    // (QCoreApplication::processEvents() by default).
    void set_yield(Yield yield);

    // Puts `text` into the text box at the cursor, as a paste does.
    void paste_text(const QString& text);

    // True from the moment the window closes until it opens again.
    bool stop_loading() const { return stop_loading_; }

  protected:
    // Opening: an empty text box with the focus, stop_loading clear.
    void showEvent(QShowEvent* event) override;
    // Every way of closing the window ends here: it sets stop_loading.
    void hideEvent(QHideEvent* event) override;

  private:
    void on_load_clicked();
    void on_clear_clicked();
    // Scans the label, writes txtLEVEL_ID and returns where the layer passes begin.
    std::size_t read_level_id();
    // One layer pass from load_pos_ on; false when the load must end because the window closed.
    bool read_layer(Kind kind);
    // One yield; false when the window closed during it.
    bool yield_and_check();
    void step_progress();
    // The text box's text with its line breaks counted as CR LF, refreshed after each change.
    const std::u16string& current_text();

    LevelGrid& grid_;
    QLineEdit& level_id_;
    Yield yield_;
    bool stop_loading_ = false;
    std::size_t load_pos_ = 1;
    std::u16string text_;
    bool text_stale_ = true;

    QPlainTextEdit* Text1_;
    FrameBox* fraPleaseWait_;
    QLabel* Label1_;
    QLabel* Label3_;
    QProgressBar* ProgressBar1_;
    QPushButton* cmdLoad_;
    QPushButton* cmdClear_;
    QLabel* Label2_;
    QPushButton* cmdClose_;
};

}  // namespace mazeplot
