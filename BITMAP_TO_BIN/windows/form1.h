// The converter's only window, Form1: the colour code table in two paired lists with its file,
// and the 16 x 16 picture taken from the clipboard and turned into DB lines.
#pragma once

#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "colour.h"
#include "colour_table.h"
#include "common/widgets/message_box.h"
#include "db_lines.h"
#include "table_location.h"
#include "table_storage.h"
#include "tiles.h"

class QAction;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace pixdeck {

class MultiLineTextBox;
class TableModel;
class PictureBox;
class FrmZoom;

class Form1 : public QWidget {
    Q_OBJECT

  public:
    // Shows text with the given buttons and returns the one pressed; modal message boxes with
    // no icon and the program's title by default.
    using MessageFunction = common::MessageFunction;

    // Asks the user for a picture file to open and returns its path, or an empty text when
    // the user chose none; the real open dialog by default.
    using OpenDialog = std::function<QString()>;

    static constexpr int kClientWidth = 474;
    static constexpr int kClientHeight = 376;

    // Builds the window and reads the table file from the folder that place settles on; a
    // table file that is there but cannot be read, or a folder that cannot be made ready, is
    // reported and leaves start_failed() true.
    explicit Form1(const TablePlace& place, MessageFunction message = {},
                   QWidget* parent = nullptr);
    // The same with the table beside the program when program_folder is writable.
    explicit Form1(QString program_folder, MessageFunction message = {}, QWidget* parent = nullptr);

    // The table file could not be read at start: the program should end without saving.
    bool start_failed() const { return start_failed_; }

    // The table the lists show.
    const ColourTable& table() const { return table_; }
    // The folder Load and Save work in.
    QString table_folder() const { return table_folder_; }
    // The file that txtFileName names: in that folder, or the whole path it holds.
    QString table_file_path() const;

    // Replaces the open dialog that Ctrl+O shows.
    void set_open_dialog(OpenDialog dialog) { open_dialog_ = std::move(dialog); }
    // Ends as the close box does but asks nothing, for a signal that ends the program: the
    // table is saved to its file; when another program changed that file since, or it cannot
    // be written, the table shown goes to a new file in the temporary folder instead, and
    // standard error says why and where. Closes the window and returns the exit status: 0, or
    // 1 when the table could be kept nowhere.
    int end_unasked();
    // Takes the picture file at path into Picture1, as a clipboard picture is taken: a picture
    // larger than 16 x 16 is a sheet whose first tile Picture1 shows; a file that cannot be read
    // as a picture is told, naming it, and leaves the picture as it was. Returns whether the
    // picture was taken.
    bool open_picture_file(const QString& path);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // A picture file or picture data dragged over the window is offered to Picture1.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    enum class LoadMoment { Start, Button };
    enum class SaveOutcome { Saved, KeptTheOtherFile, Failed };

    void build_controls();
    void set_tab_order();

    void Picture1_MouseDown(QPoint position);
    void cmdGet_Click();
    void open_picture_from_dialog();
    // Whether a drag or drop at its place brings what Picture1 takes.
    bool takes_drop(const QDropEvent& event) const;
    // Shows a picture in Picture1, the rest of it the background; a picture larger than 16 x 16
    // becomes the sheet, named `source` in Picture1's tool tip, whose first tile is shown.
    void take_picture(const QImage& picture, const QString& source);
    // Shows the sheet's tile that tile_ counts, and says which in Picture1's tool tip.
    void show_tile();
    // Steps tile_ by `step` tiles, staying within the sheet.
    void step_tile(int step);
    // Opens the zoom window, or brings it to the front when it is open.
    void open_zoom();
    void cmdMakeBin_Click();
    void cmdClear_Click();
    void cmdCut_Click();
    void cmdAddCode_Click();
    void lstReplacer_Click();
    void lstVBcode_Click();
    // Ctrl+Shift+A: a row for each colour of Picture1 the table lacks, in the order Make Bin
    // meets them, each with the next free number; the first of them selected.
    void add_missing_colours();
    // Why the picture could not be read, for a message that quotes it in brackets.
    QString picture_error_cause() const;
    void cmdDelete_Click();
    void cmdLoad_Click();
    void cmdSave_Click();

    bool read_table(LoadMoment moment);
    SaveOutcome write_table();
    // The end's save: to the table file, or aside when that cannot be; whether it was kept.
    bool save_unasked();
    // The table shown in a new file of the temporary folder after `reason`, said on standard
    // error; whether it was kept there.
    bool keep_table_aside(const QString& reason);
    void show_file_path();
    // Puts rows in the table and shows them, with nothing selected.
    void show_rows(std::vector<TableRow> rows);
    void paint_swatch(QLabel* swatch, std::optional<ColourValue> value);
    QMessageBox::StandardButton tell(const QString& text,
                                     common::MessageButtons buttons = common::MessageButtons::Ok);

    QString table_folder_;
    MessageFunction message_;
    OpenDialog open_dialog_;
    // The folder of the picture file last opened, where the open dialog starts.
    QString picture_folder_;
    ColourTable table_;
    // The two list boxes' view of table_, through which every change to it goes.
    TableModel* table_lists_ = nullptr;
    bool start_failed_ = false;
    // The end asked no question and saved already: a close just closes.
    bool ended_unasked_ = false;
    // Each file the table was read from or written to, as it was when last read or written.
    QHash<QString, common::FileStamp> known_files_;
    // Why the picture last taken from the clipboard could not be read; empty when it could.
    QString picture_error_;
    // The picture last taken when it is larger than 16 x 16, its name and its tiles in the order
    // the command line cuts them; tile_ counts the one Picture1 shows.
    QImage sheet_;
    QString sheet_name_;
    std::vector<TileOrigin> tiles_;
    std::size_t tile_ = 0;
    QAction* next_tile_ = nullptr;
    QAction* previous_tile_ = nullptr;
    QAction* zoom_ = nullptr;
    QPointer<FrmZoom> frmZoom_;

    PictureBox* Picture1_ = nullptr;
    QPushButton* cmdGet_ = nullptr;
    MultiLineTextBox* txtOutput_ = nullptr;
    QPushButton* cmdMakeBin_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdCut_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QLabel* lblSelColor_ = nullptr;
    QLineEdit* txtVBColorCode_ = nullptr;
    QLineEdit* txtReplaceCode_ = nullptr;
    QPushButton* cmdAddCode_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QListView* lstVBcode_ = nullptr;
    QListView* lstReplacer_ = nullptr;
    QLabel* lblShowColor_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdLoad_ = nullptr;
    QLineEdit* txtFileName_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
};

}  // namespace pixdeck
