// The editor's main window "Level Editor for Quillrun   version 1.0" and its controls.
#pragma once

#include <QSize>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/widgets/message_box.h"
#include "editor_document.h"
#include "file_dialog.h"
#include "grid_step.h"
#include "image_list.h"
#include "level_grid.h"
#include "live_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mazeplot {

class FieldView;
class FrameBox;
class FrmOutput;
class LevelCodeWriter;
class OptionButton;

// What the window asks of its surroundings. An empty member takes the real one.
struct FrmMainServices {
    // Modal message boxes; by default a real dialog without an icon, titled "mazeplot".
    common::MessageFunction message;
    // The generator's yield once per row; by default QCoreApplication::processEvents().
    std::function<void()> yield;
    // The screen's size in pixels for the check at start; by default the primary screen's.
    std::function<QSize()> screen_size;
    // The save and open dialogs of level files; by default Qt's own file dialog.
    FileDialogFunction file_dialog;
    // Where the level is kept when the program ends with unsaved changes; by default
    // last-level.inc in the editor's state folder (XDG_STATE_HOME). The levels kept under names
    // of their own and the recovery copy go to the same folder.
    QString last_level_file;
    // Where earlier editors kept them, still searched and pruned; by default the user's data
    // folder, and none when `last_level_file` is given alone.
    QString earlier_folder;
};

// The field, the tools, the level label, the commands, the status line and the home page link.
class FrmMain : public QWidget {
    Q_OBJECT

  public:
    // Builds the window and its grid, then checks the screen size (a message when it is
    // smaller than 800 x 600). Apple is the chosen tool.
    explicit FrmMain(FrmMainServices services = {});
    ~FrmMain() override;

    // The editor document that the window shows and edits.
    EditorDocument& document() { return document_; }
    // The field of the level being edited.
    const LevelGrid& grid() const { return document_.grid(); }
    // The output window while it is open, else null.
    FrmOutput* frmOutput() const;

    // The undo steps of the level being edited: one per press, Shift stroke, Clear answered
    // Yes, load and level file of one level opened.
    QUndoStack& undo_stack() { return document_.undo_stack(); }
    // Opens a level file and makes it the current level file: a file of one level into the
    // field and the label as one undo step, a file of several in place of the levels; a message
    // and no change when it is unreadable.
    bool open_level_file(const QString& path);
    // Writes the level code to `path` atomically and makes it the current level file; a message
    // naming the file and the cause when that fails, the field untouched either way.
    bool save_level_file(const QString& path);
    // Ctrl+Page Down and Ctrl+Page Up: the next and the previous level of the file.
    void next_level();
    void previous_level();
    // Ctrl+Shift+N: a new empty level after the current one, labelled with the next free label
    // of its pattern.
    void new_level();
    // Writes the levels changed here into the document's file as another program left it,
    // keeping that program's changes; false after showing why it failed.
    bool save_into_changed_file();
    // The file the field came from or was saved to, empty when none holds it; it follows undo
    // and redo of an open.
    const QString& level_file() const { return document_.file().path; }
    // Where the level is kept at the end when it has changes that no file holds.
    QString last_level_file() const { return document_.last_level_file(); }
    // Where the recovery copy of unsaved work is written while the editor runs.
    QString recovery_file() const { return document_.recovery_file(); }
    // After the end: 0, or 1 when unsaved levels could be kept nowhere.
    int exit_status() const { return exit_status_; }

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

    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: the field's undo and redo.
    void undo_field();
    void redo_field();
    // Ctrl+S, to the current level file or through the save dialog when there is none or the
    // file opened holds more than the level code the editor writes. When another program wrote
    // the file since, it asks first; No leaves the file alone and asks where to save instead.
    void save();
    // Ctrl+Shift+S: always through the save dialog.
    void save_as();
    // Ctrl+O: through the open dialog.
    void open();
    // Where the dialogs start: the current level file's folder, else the working folder.
    QString level_folder() const;
    // Undo keys in txtLEVEL_ID work on its own text while it has any to undo or redo.
    bool level_id_undo_key(QEvent* event);

    // The painting rule's step for one cell, not yet taken, or none when the head refuses it
    // (the refusal then shown).
    std::optional<GridStep> painted(int index, bool erase);
    // The Level ID box's tool tip: which level of how many, in which file.
    void show_level_place();
    // A message when the level being edited was read from a block with errors.
    void tell_of_errors();
    void end_stroke() { stroke_open_ = false; }
    // The status line for the cell under the pointer, its kind as the field now holds it.
    void show_status(int index);
    // At the end, once the windows are gone: keeps the unsaved levels in the state folder. When the
    // folder refuses it, offers the save dialog (unless a signal ends the program), else keeps
    // it beside its file or in the temporary folder and says where. False when it is lost.
    bool keep_last_level();
    // Asks whether to save `code` in a file of the user's choosing, through the save dialog,
    // after `error`, until it is saved or the user declines; whether it was saved.
    bool save_elsewhere_at_end(QString error, const std::string& code);
    // A message of the end on standard error, and in a box unless a signal ends the program.
    void tell_at_end(const QString& text);

    // One run of the generator, started again from the field and the label as they stand
    // whenever a click on cmdGetTheCode arrives during one of its yields.
    void generate();
    // Writes the row lines with a yield after each; false when the run ends early, stopped by
    // a close of the output window or asked to start again.
    bool write_rows(LevelCodeWriter& writer);
    // The output window, a new one when none is open (a closed one is never reused).
    FrmOutput& output_window();
    // Closes every window of the program and leaves its event loop.
    void end_program();

    common::MessageFunction message_;
    std::function<void()> yield_;
    std::function<QSize()> screen_size_;
    FileDialogFunction file_dialog_;

    ImageList ImageList1_;
    EditorDocument document_;
    // A Shift stroke lasts while nothing but Shift moves over the field arrive.
    bool stroke_open_ = false;
    unsigned strokes_ = 0;
    // The cell under the pointer while it is over the field (even under a window opened over
    // it), else 0.
    int hovered_cell_ = 0;
    bool ended_ = false;
    int exit_status_ = 0;
    LiveWindow<FrmOutput> frmOutput_;
    bool stop_generating_ = false;
    // A run is going on; a click meanwhile asks for it to start again after its yield.
    bool generating_ = false;
    bool generate_again_ = false;

    FieldView* imgD_ = nullptr;
    QLabel* lblXY_ = nullptr;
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
