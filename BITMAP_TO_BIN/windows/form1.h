// The converter's only window, Form1: the colour code table in two paired lists with its file,
// and the 16 x 16 picture taken from the clipboard and turned into DB lines.
#pragma once

#include <QHash>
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
class QListView;
class QPushButton;

namespace pixdeck {

class MultiLineTextBox;
class TableModel;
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

    // The table the lists show.
    const ColourTable& table() const { return table_; }
    // The folder Load and Save work in.
    QString table_folder() const { return table_folder_; }
    // The file that txtFileName names in that folder.
    QString table_file_path() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    enum class LoadMoment { Start, Button };
    enum class SaveOutcome { Saved, KeptTheOtherFile, Failed };

    void build_controls();
    void set_tab_order();

    void Picture1_MouseDown(QPoint position);
    void cmdGet_Click();
    void cmdMakeBin_Click();
    void cmdClear_Click();
    void cmdCut_Click();
    void cmdAddCode_Click();
    void lstReplacer_Click();
    void lstVBcode_Click();
    void cmdDelete_Click();
    void cmdLoad_Click();
    void cmdSave_Click();

    bool read_table(LoadMoment moment);
    SaveOutcome write_table();
    void show_file_path();
    // Puts rows in the table and shows them, with nothing selected.
    void show_rows(std::vector<TableRow> rows);
    void paint_swatch(QLabel* swatch, std::optional<ColourValue> value);
    QMessageBox::StandardButton tell(const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    QString table_folder_;
    MessageFunction message_;
    ColourTable table_;
    // The two list boxes' view of table_, through which every change to it goes.
    TableModel* table_lists_ = nullptr;
    bool start_failed_ = false;
    // Each file the table was read from or written to, as it was when last read or written.
    QHash<QString, common::FileStamp> known_files_;
    // Why the picture last taken from the clipboard could not be read; empty when it could.
    QString picture_error_;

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
