// The converter's only window, Form1: the colour code table in two paired lists with its file,
// and the 16 x 16 picture taken from the clipboard and turned into DB lines.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "colour.h"
#include "colour_table.h"
#include "db_lines.h"
#include "table_location.h"
#include "table_storage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pixdeck {

class MultiLineTextBox;
class PictureBox;

class Form1 : public QWidget {
    Q_OBJECT

  public:
    // Shows text with the given buttons and returns the one pressed; modal message boxes with
    // no icon and the program's title by default.
    using MessageFunction = std::function<QMessageBox::StandardButton(
        const QString& text, QMessageBox::StandardButtons buttons)>;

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

    const ColourTable& table() const { return table_; }
    // The folder Load and Save work in, and the file that txtFileName names there.
    QString table_folder() const { return table_folder_; }
    QString table_file_path() const;

    // The handlers of the buttons, callable from programs that drive the window.
    void add_code();
    void delete_row();
    bool load_table();
    bool save_table();
    void get_image();
    void make_bin();
    void cut_output();
    void clear_output();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    enum class LoadMoment { Start, Button };
    enum class SaveOutcome { Saved, KeptTheOtherFile, Failed };

    void build_controls();
    void set_tab_order();
    bool read_table(LoadMoment moment);
    SaveOutcome write_table();
    void show_file_path();
    void show_rows(const std::vector<TableRow>& rows);
    void append_row(const QString& code, const QString& replacement);
    void on_replacer_selection();
    void on_code_selection();
    void pick_colour(QPoint position);
    void paint_swatch(QLabel* swatch, std::optional<ColourValue> value);
    QMessageBox::StandardButton tell(const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    QString table_folder_;
    MessageFunction message_;
    ColourTable table_;
    bool start_failed_ = false;
    // The file the table was last read from or written to, as it was then.
    QString known_path_;
    FileStamp known_stamp_;
    // Why the picture last taken from the clipboard could not be read; empty when it could.
    QString picture_error_;

    PictureBox* Picture1 = nullptr;
    QPushButton* cmdGet = nullptr;
    MultiLineTextBox* txtOutput = nullptr;
    QPushButton* cmdMakeBin = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCut = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblSelColor = nullptr;
    QLineEdit* txtVBColorCode = nullptr;
    QLineEdit* txtReplaceCode = nullptr;
    QPushButton* cmdAddCode = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* lstVBcode = nullptr;
    QListWidget* lstReplacer = nullptr;
    QLabel* lblShowColor = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdLoad = nullptr;
    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdSave = nullptr;
};

}  // namespace pixdeck
