// The editor's main window "Level Editor for Quillrun   version 1.0" and its controls.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "image_list.h"
#include "level_grid.h"
#include "live_window.h"
#include "message_box.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mazeplot {

class FieldView;
class FrameBox;
class FrmOutput;
class OptionButton;

// What the window asks of its surroundings. An empty member takes the real one.
struct FrmMainServices {
    // Modal message boxes; by default a real dialog without an icon, titled "mazeplot".
    MessageFunction message;
    // The generator's yield once per row; by default QCoreApplication::processEvents().
    std::function<void()> yield;
    // The screen's size in pixels for the check at start; by default the primary screen's.
    std::function<QSize()> screen_size;
};

// The field, the tools, the level label, the commands, the status line and the home page link.
class FrmMain : public QWidget {
    Q_OBJECT

  public:
    // Builds the window and its grid, then checks the screen size (a message when it is
    // smaller than 800 x 600). Apple is the chosen tool.
    explicit FrmMain(FrmMainServices services = {});
    ~FrmMain() override;

    // The field that the window shows and edits.
    LevelGrid& grid() { return *grid_; }
    // The output window while it is open, else null.
    FrmOutput* frmOutput() const;
    // Replaces the message function; every later box goes through it.
    void set_message(MessageFunction message);
    // Replaces the generator's yield.
    void set_yield(std::function<void()> yield);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_controls();
    void check_screen_size();
    Tool chosen_tool() const;

    void imgD_MouseDown(int index, Qt::MouseButton button);
    void imgD_MouseMove(int index, Qt::KeyboardModifiers modifiers);
    void chkGrid_Click();
    void cmdClear_Click();
    void cmdLoad_Click();
    void cmdGetTheCode_Click();
    void lblURL_Click();

    // One run of the generator, started again from the field and the label as they stand
    // whenever a click on cmdGetTheCode arrives during one of its yields.
    void generate();
    // The output window, a new one when none is open (a closed one is never reused).
    FrmOutput& output_window();
    // Closes every window of the program and leaves its event loop.
    void end_program();

    MessageFunction message_;
    std::function<void()> yield_;
    std::function<QSize()> screen_size_;

    ImageList ImageList1_;
    std::optional<LevelGrid> grid_;
    LiveWindow<FrmOutput> frmOutput_;
    bool stop_generating_ = false;
    // A run is going on; a click meanwhile asks for it to start again after its yield.
    bool generating_ = false;
    bool generate_again_ = false;

    FieldView* imgD_ = nullptr;
    QLabel* lblXY_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* txtLEVEL_ID_ = nullptr;
    QPushButton* cmdGetTheCode_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdLoad_ = nullptr;
    QCheckBox* chkGrid_ = nullptr;
    QLabel* Label2_ = nullptr;
    FrameBox* Frame1_ = nullptr;
    OptionButton* optApple_ = nullptr;
    OptionButton* optMine_ = nullptr;
    OptionButton* optStone_ = nullptr;
    OptionButton* optDelete_ = nullptr;
    QLabel* lblURL_ = nullptr;
};

}  // namespace mazeplot
