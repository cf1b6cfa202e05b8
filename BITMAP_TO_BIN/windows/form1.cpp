/*
 * Runs a window that turns a small picture into text lines with a table of colour codes and
 * replacement texts. Pictures arrive from the clipboard, a drop or a file through take_picture; a
 * larger one is kept as a sheet and shown tile by tile, and the table commands and Make Bin work
 * on the pixels shown. Both list boxes show the one table through one model, while handlers on
 * their selections keep them on the same row. The table is read when the window is built and
 * written on Save and on closing. Stamps kept per path let a save notice that another program
 * changed the file, and two flags, start_failed_ and ended_unasked_, let the window close without
 * writing.
 */
#include "form1.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "common/files/file_name.h"
#include "common/files/file_stamp.h"
#include "common/widgets/enter_key.h"
#include "common/widgets/keys_window.h"
#include "common/widgets/message_box.h"
#include "common/widgets/place.h"
#include "form1_keys.h"
#include "frm_zoom.h"
#include "missing_colours.h"
#include "missing_rows.h"
#include "picture_box.h"
#include "picture_source.h"
#include "table_file.h"
#include "table_lists.h"
#include "table_storage.h"
#include "text_box.h"
#include "text_form.h"

namespace pixdeck {

namespace {

using common::place;

// A narrow font about the height of the classic 8-point dialog font, so that each caption fits
// the size its control has in the layout.
QFont window_font() {
    // The size is in pixels, not points, because the controls stand at fixed pixel rectangles and
    // points would grow with the screen's resolution setting.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    return font;
}

// The settings each kind of control has, applied to a placed control.

QLabel* caption(QLabel* label) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* swatch(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // A label does not fill its background by default; without this the Window colour that
    // paint_swatch sets would not show.
    label->setAutoFillBackground(true);
    return label;
}

// Swallows the repeats of Enter held down in a text box, so that Enter acts once per press.
class EnterRepeatsSwallowed : public QObject {
  public:
    // The filter is a child of the box it watches, so it is deleted with the box and the caller
    // keeps no pointer to it.
    explicit EnterRepeatsSwallowed(QWidget& box) : QObject(&box) { box.installEventFilter(this); }

  protected:
    // Returning true stops the event before the box sees it. The first press of Enter, whether the
    // main key or the keypad's, and the repeats of other keys return false and go on as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    }
};

QPushButton* command_button(QPushButton* button) {
    button->setAutoDefault(false);
    common::click_on_enter(*button);
    return button;
}

// The bytes the table stores for a text the user typed.
std::string to_file_bytes(const QString& text) { return stored_text(text.toStdString()); }

}  // namespace

Form1::Form1(QString program_folder, MessageFunction message, QWidget* parent)
    : Form1(TablePlace{std::move(program_folder)}, std::move(message), parent) {}

// The controls come before any table work, because the path is taken from txtFileName_ and a read
// fills table_lists_. With a table file given, its folder becomes the table's folder and the box
// gets its full path; otherwise settle_table_folder picks the folder. Any failure sets
// start_failed_, which keeps closeEvent from writing the table over a file that was not read.
Form1::Form1(const TablePlace& place, MessageFunction message, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(window_font());
    resize(kClientWidth, kClientHeight);
    build_controls();
    set_tab_order();
    cmdGet_->setFocus();
    if (!place.table_file.isEmpty()) {
        const QFileInfo table_file(place.table_file);
        // The folder is set before the text, since setText runs show_file_path at once and that
        // resolves the path against table_folder_.
        table_folder_ = table_file.absolutePath();
        txtFileName_->setText(table_file.absoluteFilePath());
        start_failed_ = !read_table(LoadMoment::Start);
        return;
    }
    const TableFolder folder = settle_table_folder(place, txtFileName_->text());
    table_folder_ = folder.path;
    // The text in the box has not changed here, so no textChanged signal comes and the tool tip is
    // set by a direct call.
    show_file_path();
    if (!folder.ok()) {
        tell(folder.error + tr(" pixdeck ends without saving."));
        start_failed_ = true;
        return;
    }
    start_failed_ = !read_table(LoadMoment::Start);
}

// The controls belong to their Qt parents, so none is deleted by hand. Rectangles inside a frame
// count from the frame's corner: cmdSave_ at (49, 200) in Frame2_ at (284, 138) stands at (333,
// 338) in the window.
void Form1::build_controls() {
    Picture1_ = place(new PictureBox(this), "Picture1", QRect(53, 29, 16, 16));
    cmdGet_ =
        command_button(place(new QPushButton(QStringLiteral("Get image from Clipboard"), this),
                             "cmdGet", QRect(98, 25, 135, 33)));
    txtOutput_ = place(new MultiLineTextBox(this), "txtOutput", QRect(17, 129, 256, 155));
    // Assembler text reads best with its columns lined up.
    QFont output_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    output_font.setPixelSize(11);
    txtOutput_->setFont(output_font);
    cmdMakeBin_ = command_button(place(new QPushButton(QStringLiteral("Make Bin"), this),
                                       "cmdMakeBin", QRect(86, 91, 120, 33)));
    cmdClear_ = command_button(
        place(new QPushButton(QStringLiteral("clear"), this), "cmdClear", QRect(160, 287, 64, 22)));
    cmdCut_ = command_button(
        place(new QPushButton(QStringLiteral("Cut"), this), "cmdCut", QRect(49, 288, 81, 22)));

    Frame1_ = place(new QGroupBox(this), "Frame1", QRect(290, 6, 172, 129));
    caption(place(new QLabel(QStringLiteral("Selected Color:"), Frame1_), "Label2",
                  QRect(6, 20, 72, 22)));
    lblSelColor_ = swatch(place(new QLabel(Frame1_), "lblSelColor", QRect(86, 18, 25, 22)));
    caption(place(new QLabel(QStringLiteral("VB color code:"), Frame1_), "Label1",
                  QRect(7, 51, 77, 15)));
    txtVBColorCode_ = place(new QLineEdit(Frame1_), "txtVBColorCode", QRect(88, 48, 73, 20));
    caption(place(new QLabel(QStringLiteral("Replace with:"), Frame1_), "Label3",
                  QRect(8, 78, 80, 16)));
    txtReplaceCode_ = place(new QLineEdit(Frame1_), "txtReplaceCode", QRect(87, 74, 74, 19));
    cmdAddCode_ = command_button(place(new QPushButton(QStringLiteral("Add"), Frame1_),
                                       "cmdAddCode", QRect(51, 99, 72, 22)));

    Frame2_ = place(new QGroupBox(this), "Frame2", QRect(284, 138, 187, 231));
    caption(place(new QLabel(QStringLiteral("VB color code:"), Frame2_), "Label4",
                  QRect(10, 17, 77, 15)));
    caption(place(new QLabel(QStringLiteral("Replace with:"), Frame2_), "Label5",
                  QRect(106, 18, 80, 16)));
    // Both list boxes show the one table: the codes and the replacement texts of its rows.
    table_lists_ = new TableModel(table_, this);
    lstVBcode_ = place(new QListView(Frame2_), "lstVBcode", QRect(10, 38, 73, 121));
    show_column(*lstVBcode_, *table_lists_, TableModel::kCodes);
    lstReplacer_ = place(new QListView(Frame2_), "lstReplacer", QRect(104, 39, 75, 121));
    show_column(*lstReplacer_, *table_lists_, TableModel::kReplacements);
    lblShowColor_ = swatch(place(new QLabel(Frame2_), "lblShowColor", QRect(11, 161, 19, 17)));
    cmdDelete_ = command_button(place(new QPushButton(QStringLiteral("Delete"), Frame2_),
                                      "cmdDelete", QRect(55, 164, 79, 23)));
    cmdLoad_ = command_button(
        place(new QPushButton(QStringLiteral("Load"), Frame2_), "cmdLoad", QRect(7, 199, 39, 20)));
    txtFileName_ =
        place(new QLineEdit(kDefaultTableFileName, Frame2_), "txtFileName", QRect(91, 198, 87, 20));
    cmdSave_ = command_button(
        place(new QPushButton(QStringLiteral("Save"), Frame2_), "cmdSave", QRect(49, 200, 39, 20)));

    paint_swatch(lblSelColor_, std::nullopt);
    paint_swatch(lblShowColor_, std::nullopt);

    connect(Picture1_, &PictureBox::pressed, this, &Form1::Picture1_MouseDown);
    connect(cmdGet_, &QPushButton::clicked, this, &Form1::cmdGet_Click);
    connect(cmdMakeBin_, &QPushButton::clicked, this, &Form1::cmdMakeBin_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &Form1::cmdClear_Click);
    connect(cmdCut_, &QPushButton::clicked, this, &Form1::cmdCut_Click);
    connect(cmdAddCode_, &QPushButton::clicked, this, &Form1::cmdAddCode_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &Form1::cmdDelete_Click);
    connect(cmdLoad_, &QPushButton::clicked, this, &Form1::cmdLoad_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &Form1::cmdSave_Click);
    // Enter in the replacement box adds the row, as a click on Add does: once, even when held.
    connect(txtReplaceCode_, &QLineEdit::returnPressed, this, &Form1::cmdAddCode_Click);
    new EnterRepeatsSwallowed(*txtReplaceCode_);
    connect(txtFileName_, &QLineEdit::textChanged, this, &Form1::show_file_path);
    // A list view has no selection model until it has a model, so these connections must come
    // after both views got theirs. A view given another model later gets a new selection model,
    // and the connection would have to be made again.
    connect(lstReplacer_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Form1::lstReplacer_Click);
    connect(lstVBcode_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Form1::lstVBcode_Click);

    connect(new QShortcut(common::key_sequence(keys::kOpen), this), &QShortcut::activated, this,
            &Form1::open_picture_from_dialog);
    connect(new QShortcut(common::key_sequence(keys::kAddMissing), this), &QShortcut::activated,
            this, &Form1::add_missing_colours);
    // Closes as the close box does: the table is saved first.
    connect(new QShortcut(common::key_sequence(keys::kClose), this), &QShortcut::activated, this,
            &QWidget::close);
    common::bind_keys_window(*this, keys::kForm1, keys::kKeys);
    zoom_ = new QAction(tr("Zoom"), this);
    zoom_->setShortcuts(
        {common::key_sequence(keys::kZoom), common::key_sequence(keys::kZoomEqual)});
    connect(zoom_, &QAction::triggered, this, &Form1::open_zoom);
    // The tile keys are actions rather than QShortcut objects because take_picture switches them
    // on and off with the sheet and open_zoom adds the same two to the zoom window.
    next_tile_ = new QAction(tr("Next tile"), this);
    next_tile_->setShortcut(common::key_sequence(keys::kNextTile));
    connect(next_tile_, &QAction::triggered, this, [this] { step_tile(1); });
    previous_tile_ = new QAction(tr("Previous tile"), this);
    previous_tile_->setShortcut(common::key_sequence(keys::kPreviousTile));
    connect(previous_tile_, &QAction::triggered, this, [this] { step_tile(-1); });
    // Page Down and Page Up keep their own meaning in the controls until a sheet is shown.
    next_tile_->setEnabled(false);
    previous_tile_->setEnabled(false);
    // The shortcut of an action works only once the action has been added to a widget.
    addActions({zoom_, next_tile_, previous_tile_});
    // Without this Qt sends the window no drag or drop events, and the three handlers for them
    // below would not run.
    setAcceptDrops(true);
}

void Form1::set_tab_order() {
    // Labels, frames and the picture area take no focus; the rest follow the window's order.
    QWidget* const order[] = {cmdGet_,      txtOutput_,      cmdMakeBin_,     cmdClear_,
                              cmdCut_,      txtVBColorCode_, txtReplaceCode_, cmdAddCode_,
                              lstReplacer_, lstVBcode_,      cmdDelete_,      txtFileName_,
                              cmdLoad_,     cmdSave_};
    // Each call puts the second widget right after the first, so the pairs must run from front to
    // back: cmdGet_ and txtOutput_, then txtOutput_ and cmdMakeBin_. In another order a later call
    // could split a pair already made.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    Picture1_->setFocusPolicy(Qt::NoFocus);
}

QString Form1::table_file_path() const {
    // A whole path in the box names that file; a bare name lives in the table's folder.
    return table_file_at(table_folder_, txtFileName_->text());
}

void Form1::show_file_path() { txtFileName_->setToolTip(common::shown_path(table_file_path())); }

// A message_ given to the constructor answers in place of the message box. The callers that ask a
// question compare the answer with Yes, so any other answer counts as a no.
QMessageBox::StandardButton Form1::tell(const QString& text, common::MessageButtons buttons) {
    if (message_) return message_(text, buttons);
    return common::show_message_box(this, QStringLiteral("pixdeck"), text, buttons);
}

// Table: Add, Delete, Load, Save and the selection kept equal in both lists.

void Form1::cmdAddCode_Click() {
    std::string code = to_file_bytes(txtVBColorCode_->text());
    std::string replacement = to_file_bytes(txtReplaceCode_->text());
    const std::string refusal = table_.add_refusal(code, replacement);
    // A refused row leaves the table, the lists and both text boxes as they are, so the user can
    // correct the text and add it again.
    if (!refusal.empty()) {
        tell(QString::fromStdString(refusal));
        return;
    }
    // The blockers keep the two list handlers from running while the model changes its rows; they
    // end with the method.
    const QSignalBlocker block_codes(lstVBcode_->selectionModel());
    const QSignalBlocker block_replacements(lstReplacer_->selectionModel());
    // The texts are moved only here, after add_refusal has read them.
    table_lists_->add(std::move(code), std::move(replacement));
}

QString Form1::picture_error_cause() const {
    // A file's message is a sentence with its stop; inside the brackets it takes none.
    QString cause = picture_error_;
    // Only one stop goes, so "The file is empty." becomes "The file is empty" and a cause without
    // a stop stays whole.
    if (cause.endsWith(u'.')) cause.chop(1);
    return cause;
}

// Works on the pixels Picture1_ holds, so with a sheet it adds the colours of the tile shown and
// not those of the other tiles. The rows are made up completely before the first is added, so a
// refusal leaves the table unchanged.
void Form1::add_missing_colours() {
    // cmdGet_Click shows the decoded image even when reading failed, so after an error the pixels
    // in the box are not the picture the user meant.
    if (!picture_error_.isEmpty()) {
        tell(tr("The picture taken from the clipboard could not be read (%1), so no colour was "
                "added.")
                 .arg(picture_error_cause()));
        return;
    }
    MissingColours missing;
    missing.collect(Picture1_->pixels(), 0, 0, table_);
    const MissingRows added = rows_for_missing(missing.values(), table_, NewValues::NextFree);
    if (!added.ok()) {
        tell(QString::fromStdString(added.refusal) + QStringLiteral("."));
        return;
    }
    if (added.rows.empty()) return;
    // New rows go to the end, so the size before adding is the index of the first of them: with 5
    // rows in the table, the first new row has index 5.
    const int first = table_.size();
    {
        // The blockers have a scope of their own because select_row after it needs the signal: it
        // is lstVBcode_Click that carries the selection to the other list and paints the swatch.
        const QSignalBlocker block_codes(lstVBcode_->selectionModel());
        const QSignalBlocker block_replacements(lstReplacer_->selectionModel());
        for (const TableRow& row : added.rows) table_lists_->add(row.code, row.replacement);
    }
    // The lists' own sync selects the pair and paints its swatch.
    select_row(*lstVBcode_, first);
}

void Form1::cmdDelete_Click() {
    // Either list would do, since the handlers keep both selections equal. A negative position
    // means that no row is selected and there is nothing to delete.
    const int position = selected_row(*lstReplacer_);
    if (position < 0) return;
    {
        const QSignalBlocker block_codes(lstVBcode_->selectionModel());
        const QSignalBlocker block_replacements(lstReplacer_->selectionModel());
        table_lists_->remove_at(position);
        // The list would select the row that moved up; nothing stays selected instead.
        select_row(*lstVBcode_, -1);
        select_row(*lstReplacer_, -1);
    }
    // With the signals blocked lstVBcode_Click did not run, so the swatch of the deleted row is
    // blanked here.
    paint_swatch(lblShowColor_, std::nullopt);
}

void Form1::cmdLoad_Click() { read_table(LoadMoment::Button); }

// Reads the file named in the box and replaces the table only when the read succeeded. The
// constructor turns a false result into start_failed_; the Load button ignores it, as the user has
// had the message and the old table is still there.
bool Form1::read_table(LoadMoment moment) {
    const QString path = table_file_path();
    TableFileRead read = read_table_at(path);
    if (moment == LoadMoment::Start && read.missing) {
        // At start a missing file is no error: the table stays empty. The path still gets an empty
        // stamp, so that a later save has something to compare the file with.
        known_files_.insert(path, {});
        return true;
    }
    if (!read.ok()) {
        tell(read.error + (moment == LoadMoment::Start
                               ? tr(" pixdeck ends without saving, so the file keeps its content.")
                               : tr(" The table shown stays as it was.")));
        return false;
    }
    show_rows(std::move(read.rows));
    // The stamp is recorded only after a good read. A failed one leaves the earlier stamp in
    // place, so the next save is still checked against the content last known.
    known_files_.insert(path, read.stamp);
    return true;
}

void Form1::show_rows(std::vector<TableRow> rows) {
    {
        const QSignalBlocker block_codes(lstVBcode_->selectionModel());
        const QSignalBlocker block_replacements(lstReplacer_->selectionModel());
        table_lists_->assign(std::move(rows));
    }
    // The selection handlers were blocked while the rows were replaced, so the colour of a row
    // from the old table has to be cleared by hand.
    paint_swatch(lblShowColor_, std::nullopt);
}

void Form1::cmdSave_Click() { write_table(); }

// Gives three outcomes because closeEvent must tell them apart: a failed write raises another
// question there, while a no to replacing the file lets the window close.
Form1::SaveOutcome Form1::write_table() {
    const QString path = table_file_path();
    // The stamps are kept by resolved path, so each file named in the box during the run has its
    // own, and only a path read or saved before has one to compare.
    const auto known = known_files_.constFind(path);
    if (known != known_files_.cend() && common::changed_since(path, *known, kMaxTableFileBytes)) {
        const QMessageBox::StandardButton answer =
            tell(tr("%1 was changed by another program since it was read. Replace it with the "
                    "table shown?")
                     .arg(common::shown_path(path)),
                 common::MessageButtons::YesNo);
        // A no leaves both the file and the old stamp alone, so the next save asks the question
        // again.
        if (answer != QMessageBox::Yes) return SaveOutcome::KeptTheOtherFile;
    }
    const TableFileWrite written = write_table_at(path, table_.rows());
    if (!written.ok()) {
        tell(written.error);
        return SaveOutcome::Failed;
    }
    // The new stamp keeps the window's own write from being taken for another program's change at
    // the next save.
    known_files_.insert(path, written.stamp);
    return SaveOutcome::Saved;
}

// Passes the row to the other list and leaves the swatch to lstVBcode_Click. Say row 3 is picked
// here: lstVBcode_ changes to 3, its handler selects 3 in this list, and as that is already
// selected no further signal comes and the exchange ends.
void Form1::lstReplacer_Click() { select_row(*lstVBcode_, selected_row(*lstReplacer_)); }

void Form1::lstVBcode_Click() {
    const int position = selected_row(*lstVBcode_);
    select_row(*lstReplacer_, position);
    // The position is checked against the table before it is used as an index. No selection, a
    // position past the end and a code without a colour value all give the blank swatch.
    paint_swatch(lblShowColor_,
                 position < 0 || position >= table_.size()
                     ? std::nullopt
                     : colour_value_of(table_.rows()[static_cast<std::size_t>(position)].code));
}

// Without a value the swatch takes the palette's Base colour, the background of text boxes, and so
// looks empty.
void Form1::paint_swatch(QLabel* swatch, std::optional<ColourValue> value) {
    QColor colour = palette().color(QPalette::Base);
    if (value) {
        const Rgb rgb = rgb_of(*value);
        colour = QColor(rgb.red, rgb.green, rgb.blue);
    }
    QPalette swatch_palette = swatch->palette();
    // A load or a delete paints the blank swatch again; the same colour needs no repaint.
    if (swatch->testAttribute(Qt::WA_SetPalette) &&
        swatch_palette.color(QPalette::Window) == colour) {
        return;
    }
    swatch_palette.setColor(QPalette::Window, colour);
    swatch->setPalette(swatch_palette);
}

// Picture: take it from the clipboard, pick a colour, make the DB lines.

void Form1::cmdGet_Click() {
    const DecodedPicture picture =
        clipboard_picture(QGuiApplication::clipboard()->mimeData(), PicturePart::Sheet);
    take_picture(picture.image,
                 picture.file.isEmpty() ? tr("the clipboard") : QFileInfo(picture.file).fileName());
    // Stored after take_picture, which clears picture_error_; the other way round the error would
    // be lost, and Make Bin would work on a picture that was not read.
    picture_error_ = picture.error;
    if (picture.ok()) return;
    // A file's message names the file; picture data has no name but the clipboard.
    tell(picture.file.isEmpty()
             ? tr("The picture on the clipboard cannot be read: %1.").arg(picture_error_)
             : picture_error_);
}

// Sets all the state of the picture shown in one go, so nothing of an earlier sheet or error
// remains. A null image has width and height 0 and goes the way of a small picture.
void Form1::take_picture(const QImage& picture, const QString& source) {
    picture_error_.clear();
    // A picture of exactly kPictureSize in both directions is no sheet; one pixel more in either
    // direction makes it one.
    const bool sheet = picture.width() > kPictureSize || picture.height() > kPictureSize;
    sheet_ = sheet ? picture : QImage();
    sheet_name_ = source;
    // An empty tiles_ stands for "no sheet", which is what step_tile tests.
    tiles_ = sheet ? tile_origins(picture.width(), picture.height()) : std::vector<TileOrigin>{};
    tile_ = 0;
    next_tile_->setEnabled(sheet);
    previous_tile_->setEnabled(sheet);
    if (sheet) {
        show_tile();
        return;
    }
    // The tool tip may still name a tile of the sheet shown before.
    Picture1_->setToolTip({});
    Picture1_->show_picture(picture);
}

// Needs a sheet: tiles_ must not be empty and tile_ must be below its size. take_picture and
// step_tile see to both before they call it.
void Form1::show_tile() {
    const TileOrigin origin = tiles_[tile_];
    // Only the tile's own pixels are drawn; those an edge tile reaches past are the background.
    const QRect area =
        QRect(origin.x, origin.y, kPictureSize, kPictureSize).intersected(sheet_.rect());
    // QImage::copy would fill the pixels outside the sheet with zeros, which could pass for real
    // ones. With the area cut to the sheet, a tile whose origin is 5 pixels from the right edge
    // gives an image 5 pixels wide.
    Picture1_->show_picture(sheet_.copy(area));
    // tile_ counts from 0 and the text from 1, so tile_ 5 of 6 tiles reads "tile 6 of 6". The name
    // is put in last, because a "%1" in a file name would otherwise be taken for a place to fill.
    Picture1_->setToolTip(
        tr("tile %1 of %2 of %3").arg(tile_ + 1).arg(tiles_.size()).arg(sheet_name_));
}

void Form1::step_tile(int step) {
    if (tiles_.empty()) return;
    const auto last = static_cast<long long>(tiles_.size()) - 1;
    // The sum is signed so that a step back from tile 0 gives -1, which the clamp turns into 0,
    // and not a huge unsigned number. A step past either end thus stays on the same tile, and the
    // next line returns without drawing it again.
    const auto next = std::clamp(static_cast<long long>(tile_) + step, 0LL, last);
    if (static_cast<std::size_t>(next) == tile_) return;
    tile_ = static_cast<std::size_t>(next);
    show_tile();
}

void Form1::open_zoom() {
    // While a zoom window is open a further press of the key only brings it to the front; it is
    // not built twice.
    if (!frmZoom_) {
        frmZoom_ = new FrmZoom(*Picture1_, table_, this);
        frmZoom_->setAttribute(Qt::WA_DeleteOnClose);
        // The sheet's keys step through the tiles from the zoom window too.
        frmZoom_->addActions({next_tile_, previous_tile_});
        // A press in the zoom window takes the same way as one on the picture, so its position
        // must also be in pixels of the picture and not of the enlarged view.
        connect(frmZoom_, &FrmZoom::pressed, this, &Form1::Picture1_MouseDown);
    }
    frmZoom_->show();
    frmZoom_->raise();
    frmZoom_->activateWindow();
}

// Unlike cmdGet_Click, a failed read returns before take_picture, so the picture shown and its
// error state stay as they were.
bool Form1::open_picture_file(const QString& path) {
    const DecodedPicture picture = read_sheet_file(path);
    if (!picture.ok()) {
        tell(picture.error);
        return false;
    }
    take_picture(picture.image, QFileInfo(path).fileName());
    picture_folder_ = QFileInfo(path).absolutePath();
    return true;
}

void Form1::open_picture_from_dialog() {
    const QString path = open_dialog_
                             ? open_dialog_()
                             : QFileDialog::getOpenFileName(
                                   this, tr("Open a picture"), picture_folder_,
                                   tr("Pictures (*.png *.bmp *.gif *.jpg *.jpeg);;All files (*)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty()) return;
    open_picture_file(path);
}

bool Form1::takes_drop(const QDropEvent& event) const {
    // txtOutput refuses files itself; what it refuses does not fall through to the picture.
    const QWidget* under = childAt(event.position().toPoint());
    // childAt gives the innermost widget, which over the text box may be one of its inner parts,
    // hence the isAncestorOf test. It gives null over bare window, where a picture can be dropped.
    if (under && (under == txtOutput_ || txtOutput_->isAncestorOf(under))) return false;
    return offers_picture(event.mimeData());
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (takes_drop(*event)) event->acceptProposedAction();
}

// The answer depends on the position, so it is worked out again for each move: the pointer can
// pass from the picture to txtOutput_ without leaving the window.
void Form1::dragMoveEvent(QDragMoveEvent* event) {
    if (takes_drop(*event)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void Form1::dropEvent(QDropEvent* event) {
    if (!takes_drop(*event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const DecodedPicture picture = clipboard_picture(event->mimeData(), PicturePart::Sheet);
    if (!picture.ok()) {
        tell(picture.file.isEmpty()
                 ? tr("The dropped picture cannot be read: %1.").arg(picture.error)
                 : picture.error);
        return;
    }
    take_picture(picture.image, picture.file.isEmpty() ? tr("the dropped picture")
                                                       : QFileInfo(picture.file).fileName());
    // Picture data without a file has no folder, so the open dialog keeps the folder it had.
    if (!picture.file.isEmpty()) picture_folder_ = QFileInfo(picture.file).absolutePath();
}

// The position is in pixels of the image and must lie inside it. The colour goes into the box as a
// code, and both the swatch and the row search then start from that text, turned into bytes just
// as cmdAddCode_Click does it, so they see what Add would store.
void Form1::Picture1_MouseDown(QPoint position) {
    const QRgb pixel = Picture1_->image().pixel(position);
    const ColourValue value = colour_value(qRed(pixel), qGreen(pixel), qBlue(pixel));
    txtVBColorCode_->setText(QString::fromStdString(colour_code(value)));
    paint_swatch(lblSelColor_, colour_value_of(to_file_bytes(txtVBColorCode_->text())));
    // The row that answers for this colour shows its value, so that no second row is added for a
    // colour the table already holds; the lists' own sync selects the pair and paints its swatch.
    const int row = table_.first_row_of(to_file_bytes(txtVBColorCode_->text()));
    // Without a row for the colour the lists keep their selection, and the user can type a
    // replacement and add it.
    if (row >= 0) select_row(*lstVBcode_, row);
}

void Form1::cmdMakeBin_Click() {
    // Cleared first, so that no lines of an earlier picture are left when this run ends with a
    // message or a missing colour.
    txtOutput_->clear();
    if (!picture_error_.isEmpty()) {
        tell(tr("The picture taken from the clipboard could not be read (%1), so Make Bin wrote "
                "nothing. Put a picture on the clipboard and take it again.")
                 .arg(picture_error_cause()));
        return;
    }
    const DbResult result = make_shown_db_lines(Picture1_->pixels(), table_);
    // A colour without a row is shown in the boxes rather than in a message: its code is filled in
    // and the cursor waits in the empty replacement box. The user types the text, presses Enter to
    // add the row and clicks Make Bin again; each run brings up one such colour.
    if (result.missing) {
        txtVBColorCode_->setText(QString::fromStdString(colour_code(result.missing->value)));
        paint_swatch(lblSelColor_, result.missing->value);
        txtReplaceCode_->setFocus(Qt::OtherFocusReason);
        txtReplaceCode_->clear();
        return;
    }
    if (!result.refusal.empty()) {
        tell(QString::fromStdString(result.refusal));
        return;
    }
    txtOutput_->set_text(QString::fromStdString(result.text));
}

void Form1::cmdCut_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Takes the whole text whatever is selected, and before the box is emptied, since afterwards
    // there would be nothing left to copy.
    clipboard->setText(txtOutput_->text());
    txtOutput_->clear();
}

void Form1::cmdClear_Click() { txtOutput_->clear(); }

// Ends the window without asking anything. Gives 0 when the table is kept or needed no saving, and
// 1 when it could not be kept; a repeated call does nothing and gives 0.
int Form1::end_unasked() {
    if (ended_unasked_) return 0;
    // Set before close(), because closeEvent tests it to accept at once; otherwise it would write
    // the table again and might open a question.
    ended_unasked_ = true;
    // A file that could not be read at start keeps its content, and nothing was added to it.
    const bool kept = start_failed_ || save_unasked();
    close();
    return kept ? 0 : 1;
}

// Does the work of write_table where nobody can answer: a file changed by another program is left
// alone, and the table goes to a separate file instead.
bool Form1::save_unasked() {
    const QString path = table_file_path();
    const auto known = known_files_.constFind(path);
    if (known != known_files_.cend() && common::changed_since(path, *known, kMaxTableFileBytes)) {
        // A table shown as it was read loses nothing to the other program's file.
        const std::string shown = write_table_file(table_.rows());
        // The stamp stands for the content last read or saved. When the table would be written as
        // those same bytes, it holds no change of the user's and needs no copy. A stamp of a file
        // that did not exist cannot show this, hence the test of exists.
        if (known->exists && known->hash == common::stamp_hash(QByteArray::fromStdString(shown))) {
            return true;
        }
        return keep_table_aside(tr("%1 was changed by another program since it was read, so it "
                                   "keeps that program's content.")
                                    .arg(common::shown_path(path)));
    }
    const TableFileWrite written = write_table_at(path, table_.rows());
    if (!written.ok()) return keep_table_aside(written.error);
    known_files_.insert(path, written.stamp);
    return true;
}

// The result says whether the rows are on disk, and end_unasked turns it into its return value.
// The outcome is printed and not passed to tell, as a message box would wait for an answer.
bool Form1::keep_table_aside(const QString& reason) {
    // The process number in the name keeps the files of several running copies apart.
    const QString aside = common::reserve_new_file(
        QDir::tempPath(),
        QStringLiteral("pixdeck-table-%1").arg(QCoreApplication::applicationPid()),
        QStringLiteral(".txt"));
    const TableFileWrite written = write_table_at(aside, table_.rows());
    if (written.ok()) {
        // Both texts go into one arg call, which fills the places in a single pass, so a "%2"
        // inside the reason or the path stays as it is.
        common::print_message(
            QStringLiteral("pixdeck"),
            tr("%1 The table shown is kept in \"%2\".").arg(reason, common::shown_path(aside)));
    } else {
        // Removes what the failed write may have left, so that no empty or partial file is taken
        // for the kept table.
        QFile::remove(aside);
        common::print_message(QStringLiteral("pixdeck"),
                              tr("%1 The table shown is lost: %2").arg(reason, written.error));
    }
    return written.ok();
}

void Form1::closeEvent(QCloseEvent* event) {
    // The tests run from left to right, so write_table is not called after a failed start or an
    // unasked end. Only Failed leads on to the question; write_table has by then shown its own
    // error.
    if (start_failed_ || ended_unasked_ || write_table() != SaveOutcome::Failed) {
        event->accept();
        return;
    }
    const QMessageBox::StandardButton answer = tell(
        tr("Close pixdeck without saving the colour code table?"), common::MessageButtons::YesNo);
    if (answer == QMessageBox::Yes) {
        event->accept();
        return;
    }
    // The window stays open with its table, so the user can name another file and save there.
    event->ignore();
}

}  // namespace pixdeck
