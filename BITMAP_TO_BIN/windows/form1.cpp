#include "form1.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "message_box.h"
#include "picture_box.h"
#include "picture_source.h"
#include "table_file.h"
#include "table_storage.h"
#include "text_box.h"

namespace pixdeck {

namespace {

template <typename Control>
Control* place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    QLabel* label = place(new QLabel(text, parent), name, geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A narrow font about the height of the classic 8-point dialog font, so that each caption fits
// the size its control has in the layout.
QFont window_font() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    return font;
}

QLabel* make_swatch(QWidget* parent, const char* name, QRect geometry) {
    QLabel* swatch = place(new QLabel(parent), name, geometry);
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setLineWidth(1);
    swatch->setAutoFillBackground(true);
    return swatch;
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    QPushButton* button = place(new QPushButton(text, parent), name, geometry);
    button->setAutoDefault(false);
    return button;
}

QListWidget* make_list(QWidget* parent, const char* name, QRect geometry) {
    QListWidget* list = place(new QListWidget(parent), name, geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true);
    return list;
}

QGroupBox* make_frame(QWidget* parent, const char* name, QRect geometry) {
    return place(new QGroupBox(parent), name, geometry);
}

// The selected position of a list, -1 when nothing is selected.
int selected_row(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

// Selects position (or nothing for -1); selecting what is already selected changes nothing, so
// no selection-change signal follows.
void select_row(QListWidget* list, int position) {
    if (selected_row(list) == position) return;
    if (position < 0 || position >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1, QItemSelectionModel::Clear);
    } else {
        list->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    }
}

std::string to_file_bytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

QString from_file_bytes(const std::string& bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    // The 8-bit code page keeps ASCII as it is, and table texts are mostly ASCII: a plain copy
    // spares the code page conversion that dominates showing a table of 32,767 rows.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes.data(), size)
                 : QString::fromLocal8Bit(bytes.data(), size);
}

}  // namespace

Form1::Form1(QString program_folder, MessageFunction message, QWidget* parent)
    : Form1(TablePlace{std::move(program_folder)}, std::move(message), parent) {}

Form1::Form1(const TablePlace& place, MessageFunction message, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(window_font());
    resize(kClientWidth, kClientHeight);
    build_controls();
    set_tab_order();
    const TableFolder folder = settle_table_folder(place, txtFileName->text());
    table_folder_ = folder.path;
    show_file_path();
    if (!folder.ok()) {
        tell(folder.error + tr(" pixdeck ends without saving."));
        start_failed_ = true;
    } else {
        start_failed_ = !read_table(LoadMoment::Start);
    }
    cmdGet->setFocus();
}

void Form1::build_controls() {
    const QColor background = palette().color(QPalette::Base);

    Picture1 = place(new PictureBox(background, this), "Picture1", QRect(53, 29, 16, 16));
    cmdGet = make_button(this, "cmdGet", QStringLiteral("Get image from Clipboard"),
                         QRect(98, 25, 135, 33));
    txtOutput = place(new MultiLineTextBox(this), "txtOutput", QRect(17, 129, 256, 155));
    // Assembler text reads best with its columns lined up.
    QFont output_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    output_font.setPixelSize(11);
    txtOutput->setFont(output_font);
    cmdMakeBin =
        make_button(this, "cmdMakeBin", QStringLiteral("Make Bin"), QRect(86, 91, 120, 33));
    cmdClear = make_button(this, "cmdClear", QStringLiteral("clear"), QRect(160, 287, 64, 22));
    cmdCut = make_button(this, "cmdCut", QStringLiteral("Cut"), QRect(49, 288, 81, 22));

    Frame1 = make_frame(this, "Frame1", QRect(290, 6, 172, 129));
    make_label(Frame1, "Label2", QStringLiteral("Selected Color:"), QRect(6, 20, 72, 22));
    lblSelColor = make_swatch(Frame1, "lblSelColor", QRect(86, 18, 25, 22));
    make_label(Frame1, "Label1", QStringLiteral("VB color code:"), QRect(7, 51, 77, 15));
    txtVBColorCode = place(new QLineEdit(Frame1), "txtVBColorCode", QRect(88, 48, 73, 20));
    make_label(Frame1, "Label3", QStringLiteral("Replace with:"), QRect(8, 78, 80, 16));
    txtReplaceCode = place(new QLineEdit(Frame1), "txtReplaceCode", QRect(87, 74, 74, 19));
    cmdAddCode = make_button(Frame1, "cmdAddCode", QStringLiteral("Add"), QRect(51, 99, 72, 22));

    Frame2 = make_frame(this, "Frame2", QRect(284, 138, 187, 231));
    make_label(Frame2, "Label4", QStringLiteral("VB color code:"), QRect(10, 17, 77, 15));
    make_label(Frame2, "Label5", QStringLiteral("Replace with:"), QRect(106, 18, 80, 16));
    lstVBcode = make_list(Frame2, "lstVBcode", QRect(10, 38, 73, 121));
    lstReplacer = make_list(Frame2, "lstReplacer", QRect(104, 39, 75, 121));
    lblShowColor = make_swatch(Frame2, "lblShowColor", QRect(11, 161, 19, 17));
    cmdDelete = make_button(Frame2, "cmdDelete", QStringLiteral("Delete"), QRect(55, 164, 79, 23));
    cmdLoad = make_button(Frame2, "cmdLoad", QStringLiteral("Load"), QRect(7, 199, 39, 20));
    txtFileName =
        place(new QLineEdit(kDefaultTableFileName, Frame2), "txtFileName", QRect(91, 198, 87, 20));
    cmdSave = make_button(Frame2, "cmdSave", QStringLiteral("Save"), QRect(49, 200, 39, 20));

    paint_swatch(lblSelColor, std::nullopt);
    paint_swatch(lblShowColor, std::nullopt);

    connect(Picture1, &PictureBox::pressed, this, &Form1::pick_colour);
    connect(cmdGet, &QPushButton::clicked, this, &Form1::get_image);
    connect(cmdMakeBin, &QPushButton::clicked, this, &Form1::make_bin);
    connect(cmdClear, &QPushButton::clicked, this, &Form1::clear_output);
    connect(cmdCut, &QPushButton::clicked, this, &Form1::cut_output);
    connect(cmdAddCode, &QPushButton::clicked, this, &Form1::add_code);
    connect(cmdDelete, &QPushButton::clicked, this, &Form1::delete_row);
    connect(cmdLoad, &QPushButton::clicked, this, &Form1::load_table);
    connect(cmdSave, &QPushButton::clicked, this, &Form1::save_table);
    connect(txtReplaceCode, &QLineEdit::returnPressed, this, &Form1::add_code);
    connect(txtFileName, &QLineEdit::textChanged, this, &Form1::show_file_path);
    connect(lstReplacer, &QListWidget::itemSelectionChanged, this, &Form1::on_replacer_selection);
    connect(lstVBcode, &QListWidget::itemSelectionChanged, this, &Form1::on_code_selection);
}

void Form1::set_tab_order() {
    // Labels, frames and the picture area take no focus; the rest follow the window's order.
    QWidget* const order[] = {cmdGet,         txtOutput,      cmdMakeBin, cmdClear,    cmdCut,
                              txtVBColorCode, txtReplaceCode, cmdAddCode, lstReplacer, lstVBcode,
                              cmdDelete,      txtFileName,    cmdLoad,    cmdSave};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    Picture1->setFocusPolicy(Qt::NoFocus);
}

QString Form1::table_file_path() const {
    return table_folder_ + QLatin1Char('/') + txtFileName->text();
}

void Form1::show_file_path() { txtFileName->setToolTip(shown_path(table_file_path())); }

QMessageBox::StandardButton Form1::tell(const QString& text, QMessageBox::StandardButtons buttons) {
    if (message_) return message_(text, buttons);
    return show_message_box(this, text, buttons);
}

// Table: Add, Delete, Load, Save and the selection kept equal in both lists.

void Form1::add_code() {
    const QString code = txtVBColorCode->text();
    const QString replacement = txtReplaceCode->text();
    if (table_.full()) {
        tell(tr("The table already holds %1 rows, the most it can hold. The row was not added.")
                 .arg(kMaxRows));
        return;
    }
    const std::string code_bytes = to_file_bytes(code);
    const std::string replacement_bytes = to_file_bytes(replacement);
    const char* refused = nullptr;
    if (!has_file_form(code_bytes)) {
        refused = "The colour code";
    } else if (!has_file_form(replacement_bytes)) {
        refused = "The replacement text";
    }
    if (refused) {
        tell(tr("%1 holds a double quote or a line break, which the table file cannot store. "
                "The row was not added.")
                 .arg(tr(refused)));
        return;
    }
    table_.add(code_bytes, replacement_bytes);
    append_row(from_file_bytes(code_bytes), from_file_bytes(replacement_bytes));
}

void Form1::append_row(const QString& code, const QString& replacement) {
    const QSignalBlocker block_codes(lstVBcode);
    const QSignalBlocker block_replacements(lstReplacer);
    lstVBcode->addItem(code);
    lstReplacer->addItem(replacement);
}

void Form1::delete_row() {
    const int position = selected_row(lstReplacer);
    if (position < 0) return;
    {
        const QSignalBlocker block_codes(lstVBcode);
        const QSignalBlocker block_replacements(lstReplacer);
        delete lstVBcode->takeItem(position);
        delete lstReplacer->takeItem(position);
        // The list would select the row that moved up; nothing stays selected instead.
        select_row(lstVBcode, -1);
        select_row(lstReplacer, -1);
    }
    table_.remove_at(position);
    paint_swatch(lblShowColor, std::nullopt);
}

bool Form1::load_table() { return read_table(LoadMoment::Button); }

bool Form1::read_table(LoadMoment moment) {
    const QString path = table_file_path();
    TableFileRead read = read_table_at(path);
    if (moment == LoadMoment::Start && read.missing) {
        known_path_ = path;
        known_stamp_ = {};
        return true;
    }
    if (!read.ok()) {
        tell(read.error + (moment == LoadMoment::Start
                               ? tr(" pixdeck ends without saving, so the file keeps its content.")
                               : tr(" The table shown stays as it was.")));
        return false;
    }
    show_rows(read.rows);
    table_.assign(std::move(read.rows));
    known_path_ = path;
    known_stamp_ = read.stamp;
    return true;
}

void Form1::show_rows(const std::vector<TableRow>& rows) {
    QStringList codes;
    QStringList replacements;
    codes.reserve(static_cast<qsizetype>(rows.size()));
    replacements.reserve(static_cast<qsizetype>(rows.size()));
    for (const TableRow& row : rows) {
        codes.append(from_file_bytes(row.code));
        replacements.append(from_file_bytes(row.replacement));
    }
    {
        const QSignalBlocker block_codes(lstVBcode);
        const QSignalBlocker block_replacements(lstReplacer);
        lstVBcode->clear();
        lstReplacer->clear();
        lstVBcode->addItems(codes);
        lstReplacer->addItems(replacements);
    }
    paint_swatch(lblShowColor, std::nullopt);
}

bool Form1::save_table() { return write_table() != SaveOutcome::Failed; }

Form1::SaveOutcome Form1::write_table() {
    const QString path = table_file_path();
    if (path == known_path_ && changed_since(path, known_stamp_)) {
        const QMessageBox::StandardButton answer =
            tell(tr("%1 was changed by another program since it was read. Replace it with the "
                    "table shown?")
                     .arg(shown_path(path)),
                 QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) return SaveOutcome::KeptTheOtherFile;
    }
    const TableFileWrite written = write_table_at(path, table_.rows());
    if (!written.ok()) {
        tell(written.error);
        return SaveOutcome::Failed;
    }
    known_path_ = path;
    known_stamp_ = written.stamp;
    return SaveOutcome::Saved;
}

void Form1::on_replacer_selection() { select_row(lstVBcode, selected_row(lstReplacer)); }

void Form1::on_code_selection() {
    const int position = selected_row(lstVBcode);
    select_row(lstReplacer, position);
    const QListWidgetItem* item = position < 0 ? nullptr : lstVBcode->item(position);
    paint_swatch(lblShowColor, item ? colour_value_of(to_file_bytes(item->text())) : std::nullopt);
}

void Form1::paint_swatch(QLabel* swatch, std::optional<ColourValue> value) {
    QColor colour = palette().color(QPalette::Base);
    if (value) {
        const Rgb rgb = rgb_of(*value);
        colour = QColor(rgb.red, rgb.green, rgb.blue);
    }
    QPalette swatch_palette = swatch->palette();
    swatch_palette.setColor(QPalette::Window, colour);
    swatch->setPalette(swatch_palette);
}

// Picture: take it from the clipboard, pick a colour, make the DB lines.

void Form1::get_image() {
    const DecodedPicture picture = clipboard_picture(QGuiApplication::clipboard()->mimeData());
    Picture1->show_picture(picture.image);
    picture_error_ = picture.error;
    if (!picture.ok()) {
        tell(tr("The picture on the clipboard cannot be read: %1.").arg(picture_error_));
    }
}

void Form1::pick_colour(QPoint position) {
    const QRgb pixel = Picture1->image().pixel(position);
    const ColourValue value = colour_value(qRed(pixel), qGreen(pixel), qBlue(pixel));
    txtVBColorCode->setText(QString::fromStdString(colour_code(value)));
    paint_swatch(lblSelColor, colour_value_of(to_file_bytes(txtVBColorCode->text())));
}

void Form1::make_bin() {
    txtOutput->clear();
    if (!picture_error_.isEmpty()) {
        tell(tr("The picture taken from the clipboard could not be read (%1), so Make Bin wrote "
                "nothing. Put a picture on the clipboard and take it again.")
                 .arg(picture_error_));
        return;
    }
    const DbResult result = make_db_lines(picture_pixels(Picture1->image()), table_);
    if (result.missing) {
        txtVBColorCode->setText(QString::fromStdString(colour_code(result.missing->value)));
        paint_swatch(lblSelColor, result.missing->value);
        txtReplaceCode->setFocus(Qt::OtherFocusReason);
        txtReplaceCode->clear();
        return;
    }
    txtOutput->set_text(from_file_bytes(result.text));
}

void Form1::cut_output() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(txtOutput->text());
    txtOutput->clear();
}

void Form1::clear_output() { txtOutput->clear(); }

void Form1::closeEvent(QCloseEvent* event) {
    if (start_failed_ || write_table() != SaveOutcome::Failed) {
        event->accept();
        return;
    }
    const QMessageBox::StandardButton answer =
        tell(tr("Close pixdeck without saving the colour code table?"),
             QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace pixdeck
