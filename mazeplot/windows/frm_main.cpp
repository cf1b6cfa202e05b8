#include "frm_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>
#include <string>

#include "common/files/file_name.h"
#include "common/files/state_folder.h"
#include "common/widgets/end_signals.h"
#include "common/widgets/enter_key.h"
#include "common/widgets/keys_window.h"
#include "common/widgets/place.h"
#include "editor_keys.h"
#include "escape_key.h"
#include "field_view.h"
#include "file_drop.h"
#include "followed_field.h"
#include "fonts.h"
#include "frame_box.h"
#include "frm_load.h"
#include "frm_output.h"
#include "level_code_reader.h"
#include "level_code_writer.h"
#include "level_file.h"
#include "option_button.h"
#include "status_label.h"
#include "status_line.h"
#include "stroke_end.h"
#include "undo_commands.h"

namespace mazeplot {

namespace {

QString from_view(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, with any other modifier but these making a different key.
enum class UndoKey { None, Undo, Redo };

// The folder where the editor keeps unsaved work: the folder of `last_level_file` when one is
// given, else the editor's state folder.
QString state_folder(const FrmMainServices& services) {
    if (!services.last_level_file.isEmpty()) {
        return QFileInfo(services.last_level_file).absolutePath();
    }
    // The program's name, as the data folder follows it.
    return common::user_state_folder(QCoreApplication::applicationName());
}

// The folder where earlier editors kept unsaved work: the user's data folder.
QString earlier_folder(const FrmMainServices& services) {
    if (!services.last_level_file.isEmpty()) {
        return services.earlier_folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

UndoKey undo_key(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_Z) {
        return UndoKey::Undo;
    }
    if ((modifiers == Qt::ControlModifier && key.key() == Qt::Key_Y) ||
        (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Z)) {
        return UndoKey::Redo;
    }
    return UndoKey::None;
}

}  // namespace

FrmMain::FrmMain(FrmMainServices services)
    : QWidget(nullptr),
      message_(std::move(services.message)),
      yield_(std::move(services.yield)),
      screen_size_(std::move(services.screen_size)),
      file_dialog_(std::move(services.file_dialog)),
      document_(state_folder(services), earlier_folder(services)) {
    if (!message_) {
        message_ = [this](const QString& text, common::MessageButtons buttons) {
            return common::show_message_box(this, QStringLiteral("mazeplot"), text, buttons);
        };
    }
    if (!yield_) {
        yield_ = [] { QCoreApplication::processEvents(); };
    }
    if (!file_dialog_) {
        file_dialog_ = [this](FileDialogMode mode, const QString& suggested) {
            return show_file_dialog(this, mode, suggested);
        };
    }
    if (!screen_size_) {
        screen_size_ = [] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            return screen != nullptr ? screen->size() : QSize();
        };
    }

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Level Editor for Quillrun   version 1.0"));
    setGeometry(4, 23, 780, 546);
    setFont(sans_serif(7.5));

    // Load: the document's field first, then the view of it and the controls around it.
    build_controls();
    connect(&document_, &EditorDocument::cellChanged, this,
            [this](int index) { imgD_->repaint_cell(index); });
    // The box shows the document's label and edits it.
    connect(&document_, &EditorDocument::labelChanged, this, [this](const QString& label) {
        if (txtLEVEL_ID_->text() != label) {
            txtLEVEL_ID_->setText(label);
        }
    });
    connect(txtLEVEL_ID_, &QLineEdit::textChanged, &document_, &EditorDocument::set_label);
    // The view and the box follow the current level.
    connect(&document_, &EditorDocument::currentLevelChanged, this, [this] {
        end_stroke();
        imgD_->show_grid(document_.grid());
        show_level_place();
    });
    connect(&document_, &EditorDocument::levelRemoved, this, &FrmMain::show_level_place);
    connect(&document_, &EditorDocument::fileChanged, this, &FrmMain::show_level_place);
    new EscapeKey(*this, [this] { close(); });
    common::click_focused_buttons_on_enter(*this);
    keep_arrow_keys_out_of_option_groups(*this);

    // Undo, redo and level files from any control of the window.
    const auto shortcut = [this](const common::KeyRow& keys, void (FrmMain::*handler)()) {
        connect(new QShortcut(common::key_sequence(keys), this), &QShortcut::activated, this,
                handler);
    };
    shortcut(keys::kUndo, &FrmMain::undo_field);
    shortcut(keys::kRedo, &FrmMain::redo_field);
    shortcut(keys::kRedoShifted, &FrmMain::redo_field);
    shortcut(keys::kSave, &FrmMain::save);
    shortcut(keys::kSaveAs, &FrmMain::save_as);
    shortcut(keys::kOpen, &FrmMain::open);
    shortcut(keys::kNextLevel, &FrmMain::next_level);
    shortcut(keys::kPreviousLevel, &FrmMain::previous_level);
    shortcut(keys::kNewLevel, &FrmMain::new_level);
    common::bind_keys_window(*this, keys::kFrmMain, keys::kKeys);
    show_level_place();
    txtLEVEL_ID_->installEventFilter(this);
    new StrokeEnd(*imgD_, [this] { end_stroke(); });
    new FileDrop(*this, [this](const QString& path) { open_level_file(path); });
    imgD_->installEventFilter(this);
    optApple_->take_focus();
    check_screen_size();
}

FrmMain::~FrmMain() {
    delete frmOutput_.get();
    // The program ends through end_program(); a window that goes without it (a window of a
    // test) leaves no recovery copy behind.
    if (!ended_) {
        document_.remove_recovery_copy();
    }
}

FrmOutput* FrmMain::frmOutput() const { return frmOutput_.open() ? frmOutput_.get() : nullptr; }

void FrmMain::build_controls() {
    imgD_ = new FieldView(document_.grid(), ImageList1_, this);

    lblXY_ = common::place(new StatusLabel(QStringLiteral("lblXY"), this), "lblXY",
                           QRect(86, -2, 40, 15));
    // The columns of the status line stay put only in a fixed-width face.
    // Where "Fixedsys" is missing, the hint picks the system's fixed-width face. The label
    // keeps its drawn size until its text first changes.
    QFont fixed(QStringLiteral("Fixedsys"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(9.75);
    lblXY_->setFont(fixed);

    common::place(new QLabel(QStringLiteral("Level ID:"), this), "Label1", QRect(662, 19, 45, 13));
    txtLEVEL_ID_ = common::place(new QLineEdit(QStringLiteral("LEVEL_"), this), "txtLEVEL_ID",
                                 QRect(708, 13, 66, 23));
    cmdGetTheCode_ = common::place(new QPushButton(QStringLiteral("Generate the Code"), this),
                                   "cmdGetTheCode", QRect(661, 46, 113, 25));
    cmdClear_ = common::place(new QPushButton(QStringLiteral("Clear"), this), "cmdClear",
                              QRect(661, 78, 113, 25));
    cmdLoad_ = common::place(new QPushButton(QStringLiteral("Load"), this), "cmdLoad",
                             QRect(661, 110, 113, 25));
    chkGrid_ = common::place(new QCheckBox(QStringLiteral("Grid"), this), "chkGrid",
                             QRect(677, 153, 81, 17));
    Label2_ = common::place(
        new QLabel(QStringLiteral("Hold SHIFT to  draw, or simply click. You can also "
                                  "delete using Right mouse button."),
                   this),
        "Label2", QRect(653, 223, 123, 94));
    Label2_->setWordWrap(true);
    Label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Frame1_ = common::place(new FrameBox(QStringLiteral(" What to set? "), this), "Frame1",
                            QRect(9, 489, 377, 49));
    optApple_ = common::place(new OptionButton(QStringLiteral("Apple"), Frame1_), "optApple",
                              QRect(19, 20, 62, 13));
    optMine_ = common::place(new OptionButton(QStringLiteral("Mine"), Frame1_), "optMine",
                             QRect(108, 21, 59, 13));
    optStone_ = common::place(new OptionButton(QStringLiteral("Stone"), Frame1_), "optStone",
                              QRect(194, 22, 59, 13));
    optDelete_ = common::place(new OptionButton(QStringLiteral("Delete"), Frame1_), "optDelete",
                               QRect(293, 22, 78, 13));

    lblURL_ =
        common::place(new QLabel(QStringLiteral(" ") + QStringLiteral(MAZEPLOT_HOME_PAGE), this),
                      "lblURL", QRect(474, 507, 226, 20));
    lblURL_->setFont(sans_serif(12, true));
    lblURL_->setAutoFillBackground(true);
    QPalette link_colours = lblURL_->palette();
    link_colours.setColor(QPalette::Window, QColor(255, 255, 192));
    link_colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblURL_->setPalette(link_colours);
    lblURL_->setCursor(Qt::PointingHandCursor);
    // Sized to its text once the window is up: measuring text loads fonts, and that need not
    // hold up the window's first showing.
    QMetaObject::invokeMethod(lblURL_, &QLabel::adjustSize, Qt::QueuedConnection);
    lblURL_->installEventFilter(this);

    setTabOrder(optApple_, optMine_);
    setTabOrder(optMine_, optDelete_);
    setTabOrder(optDelete_, cmdGetTheCode_);
    setTabOrder(cmdGetTheCode_, optStone_);
    setTabOrder(optStone_, cmdClear_);
    setTabOrder(cmdClear_, cmdLoad_);
    setTabOrder(cmdLoad_, txtLEVEL_ID_);
    setTabOrder(txtLEVEL_ID_, chkGrid_);

    connect(imgD_, &FieldView::cellMouseDown, this,
            [this](int index, Qt::MouseButton button, Qt::KeyboardModifiers) {
                imgD_MouseDown(index, button);
            });
    connect(imgD_, &FieldView::cellMouseMove, this,
            [this](int index, Qt::MouseButtons, Qt::KeyboardModifiers modifiers) {
                imgD_MouseMove(index, modifiers);
            });
    connect(chkGrid_, &QCheckBox::clicked, this, &FrmMain::chkGrid_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &FrmMain::cmdClear_Click);
    connect(cmdLoad_, &QPushButton::clicked, this, &FrmMain::cmdLoad_Click);
    connect(cmdGetTheCode_, &QPushButton::clicked, this, &FrmMain::cmdGetTheCode_Click);
}

void FrmMain::check_screen_size() {
    const QSize screen = screen_size_();
    if (screen.width() < 800 || screen.height() < 600) {
        message_(QStringLiteral("Level Editor requires resolution 800x600 or more!\r\n\r\n"
                                "You won't be able to work otherwise"),
                 common::MessageButtons::Ok);
    }
}

Tool FrmMain::chosen_tool() const {
    if (optApple_->isChecked()) {
        return Tool::Apple;
    }
    if (optMine_->isChecked()) {
        return Tool::Mine;
    }
    if (optStone_->isChecked()) {
        return Tool::Stone;
    }
    if (optDelete_->isChecked()) {
        return Tool::Delete;
    }
    return Tool::None;
}

std::optional<GridStep> FrmMain::painted(int index, bool erase) {
    const Paint paint = grid().paint_of(index, erase, chosen_tool());
    if (paint.answer == Painted::Refused) {
        message_(from_view(kHeadRefusal), common::MessageButtons::Ok);
        return std::nullopt;
    }
    if (!paint.kind) {
        return GridStep();
    }
    return GridStep({{index, grid().cell_kind(index), *paint.kind}});
}

void FrmMain::imgD_MouseDown(int index, Qt::MouseButton button) {
    end_stroke();
    if (std::optional<GridStep> step = painted(index, button == Qt::RightButton)) {
        document_.push(new PressCommand(document_, std::move(*step)));
    }
}

void FrmMain::show_status(int index) {
    lblXY_->setText(QString::fromStdString(status_line(index, kind_text(grid().cell_kind(index)))));
    lblXY_->adjustSize();
}

void FrmMain::imgD_MouseMove(int index, Qt::KeyboardModifiers modifiers) {
    hovered_cell_ = index;
    show_status(index);
    // The shift state counts Shift, Ctrl and Alt only, and must be Shift alone.
    const Qt::KeyboardModifiers shift_state =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (shift_state != Qt::ShiftModifier) {
        end_stroke();
        return;
    }
    if (!stroke_open_) {
        stroke_open_ = true;
        ++strokes_;
    }
    const unsigned stroke = strokes_;
    if (std::optional<GridStep> step = painted(index, false)) {
        document_.push(new StrokeCommand(document_, std::move(*step), stroke));
    }
}

void FrmMain::chkGrid_Click() { imgD_->set_borders(chkGrid_->isChecked()); }

void FrmMain::cmdClear_Click() {
    if (message_(QStringLiteral("Are you sure you want to clean the map?"),
                 common::MessageButtons::YesNo) == QMessageBox::Yes) {
        LevelGrid cleared = grid().cells_only();
        cleared.clear_the_map();
        document_.push(new ClearCommand(document_, step_between(grid(), cleared)));
    }
}

void FrmMain::cmdLoad_Click() {
    document_.load([this](LevelDocument& levels) {
        FrmLoad frmLoad(levels, this);
        // A file dropped on the load window comes into its text box as a paste would.
        new FileDrop(frmLoad, [this, &frmLoad](const QString& path) {
            const LevelFileText file = read_level_file(path);
            if (file.ok()) {
                frmLoad.paste_text(file.text());
            } else {
                message_(file.error, common::MessageButtons::Ok);
            }
        });
        // While the modal load window is up, the cells a load sets reach the screen together.
        imgD_->hold_repaints(true);
        frmLoad.exec();
        imgD_->hold_repaints(false);
    });
}

void FrmMain::lblURL_Click() { QDesktopServices::openUrl(QUrl(lblURL_->text().mid(1))); }

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtLEVEL_ID_ && level_id_undo_key(event)) {
        return true;
    }
    if (watched == imgD_ && event->type() == QEvent::Leave) {
        // A window opened over the field (the open or save dialog, a message) takes the pointer
        // from it without a move: the pointer still stands over the cell the status line shows,
        // so an undo or a redo after it still shows that cell's new kind.
        if (!imgD_->rect().contains(imgD_->mapFromGlobal(QCursor::pos()))) {
            hovered_cell_ = 0;
        }
    }
    if (watched == lblURL_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            lblURL_->rect().contains(mouse->position().toPoint())) {
            lblURL_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

FrmOutput& FrmMain::output_window() {
    if (!frmOutput_.open()) {
        frmOutput_ = LiveWindow<FrmOutput>(new FrmOutput);
        connect(frmOutput_.get(), &FrmOutput::unloaded, this, [this] {
            stop_generating_ = true;
            // A close that comes after a click cancels the run that the click asked for.
            generate_again_ = false;
        });
    }
    return *frmOutput_.get();
}

void FrmMain::cmdGetTheCode_Click() {
    if (generating_) {
        generate_again_ = true;
        return;
    }
    generating_ = true;
    generate();
    generating_ = false;
}

void FrmMain::generate() {
    do {
        generate_again_ = false;
        stop_generating_ = false;
        // The run reads a copy of the level on screen now, which a level added, a file opened
        // or dropped during its yields can neither move nor free.
        const FollowedField field(document_);
        LevelCodeWriter writer(field.grid(), document_.label().toStdString());
        output_window().begin_run(kGenerateSteps, writer.text());
        if (write_rows(writer)) {
            frmOutput_->finish_run(writer.text());
            stop_generating_ = false;
            return;
        }
    } while (generate_again_);
}

bool FrmMain::write_rows(LevelCodeWriter& writer) {
    while (writer.lines_left() > 0) {
        writer.next_line();
        const bool open = frmOutput_.survives(yield_);
        if (generate_again_) {
            return false;
        }
        if (stop_generating_ || !open) {
            if (frmOutput_.open()) {
                frmOutput_->close();
            }
            return false;
        }
        frmOutput_->step();
    }
    return true;
}

void FrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    end_program();
}

void FrmMain::end_program() {
    if (ended_) {
        return;
    }
    ended_ = true;
    // The windows go first, so that keeping the level does not hold up the end the user sees;
    // this one is closing already, and would be hidden only after its close event.
    QApplication::closeAllWindows();
    hide();
    exit_status_ = keep_last_level() ? 0 : 1;
    QCoreApplication::exit(exit_status_);
}

bool FrmMain::level_id_undo_key(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const UndoKey which = undo_key(*key);
    if (which == UndoKey::None) {
        return false;
    }
    // Taken from the window's shortcuts, so that the press reaches the text box and is
    // decided here.
    key->accept();
    if (event->type() == QEvent::KeyPress) {
        if (which == UndoKey::Undo && txtLEVEL_ID_->isUndoAvailable()) {
            txtLEVEL_ID_->undo();
        } else if (which == UndoKey::Undo) {
            undo_field();
        } else if (txtLEVEL_ID_->isRedoAvailable()) {
            txtLEVEL_ID_->redo();
        } else {
            redo_field();
        }
    }
    return true;
}

void FrmMain::undo_field() {
    end_stroke();
    // Not while an action is being recorded, such as a load in its window.
    document_.undo();
    if (hovered_cell_ != 0) {
        show_status(hovered_cell_);
    }
}

void FrmMain::redo_field() {
    end_stroke();
    document_.redo();
    if (hovered_cell_ != 0) {
        show_status(hovered_cell_);
    }
}

bool FrmMain::open_level_file(const QString& path) {
    end_stroke();
    const EditorDocument::Opened opened = document_.open_file(path);
    if (!opened.error.isEmpty()) {
        message_(opened.error, common::MessageButtons::Ok);
        return false;
    }
    if (opened.levels_shown) {
        tell_of_errors();
    }
    return true;
}

void FrmMain::show_level_place() {
    QString place = QStringLiteral("Level %1 of %2")
                        .arg(document_.current_level() + 1)
                        .arg(document_.level_count());
    if (!document_.file().path.isEmpty()) {
        place += QStringLiteral(" in %1").arg(common::shown_path(document_.file().path));
    }
    txtLEVEL_ID_->setToolTip(place);
}

void FrmMain::tell_of_errors() {
    const Level& level = document_.level();
    if (!level.has_errors()) {
        return;
    }
    const Diagnostic& first = level.diagnostics.front();
    message_(QStringLiteral("The level \"%1\" of %2 has errors, the first in line %3: %4.\r\n"
                            "It shows as Load reads it; Ctrl+S writes it as \"Generate the "
                            "Code\" does.")
                 .arg(document_.label(), common::shown_path(document_.file().path))
                 .arg(first.line)
                 .arg(QString::fromStdString(first.message)),
             common::MessageButtons::Ok);
}

void FrmMain::next_level() {
    end_stroke();
    const int before = document_.current_level();
    if (!document_.is_recording()) {
        document_.set_current_level(before + 1);
    }
    if (document_.current_level() != before) {
        tell_of_errors();
    }
}

void FrmMain::previous_level() {
    end_stroke();
    const int before = document_.current_level();
    if (!document_.is_recording()) {
        document_.set_current_level(before - 1);
    }
    if (document_.current_level() != before) {
        tell_of_errors();
    }
}

void FrmMain::new_level() {
    end_stroke();
    if (document_.is_recording()) {
        return;
    }
    document_.add_level();
}

bool FrmMain::save_level_file(const QString& path) {
    end_stroke();
    if (const QString error = document_.save(path); !error.isEmpty()) {
        message_(error, common::MessageButtons::Ok);
        return false;
    }
    return true;
}

bool FrmMain::save_into_changed_file() {
    end_stroke();
    bool declined = false;
    const QString error = document_.save_into_changed_file([&](const QString& question) {
        declined = message_(question, common::MessageButtons::YesNo) != QMessageBox::Yes;
        return !declined;
    });
    if (!error.isEmpty()) {
        message_(error, common::MessageButtons::Ok);
        return false;
    }
    if (declined) {
        // The other program's file stays as it is; the levels may still go to another file.
        save_as();
        return false;
    }
    return true;
}

void FrmMain::save() {
    switch (document_.save_in_place()) {
        case LevelDocument::InPlace::Yes:
            save_level_file(document_.file().path);
            return;
        case LevelDocument::InPlace::ChangedOnDisk: {
            end_stroke();
            const QString question = document_.changed_on_disk_question();
            if (message_(question, common::MessageButtons::YesNo) == QMessageBox::Yes) {
                // A file of more than this level keeps what the other program changed in it.
                if (document_.file_holds_more()) {
                    save_into_changed_file();
                } else {
                    save_level_file(document_.file().path);
                }
                return;
            }
            // The other program's file stays as it is; the level may still go to another file.
            save_as();
            return;
        }
        case LevelDocument::InPlace::NoFile:
        case LevelDocument::InPlace::HoldsMore:
            save_as();
            return;
    }
}

QString FrmMain::level_folder() const {
    const QString& file = document_.file().path;
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

void FrmMain::save_as() {
    end_stroke();
    const QString name = level_file_name(document_.label());
    const QString path = file_dialog_(FileDialogMode::Save, QDir(level_folder()).filePath(name));
    if (!path.isEmpty()) {
        save_level_file(path);
    }
}

void FrmMain::open() {
    end_stroke();
    const QString path = file_dialog_(FileDialogMode::Open, level_folder());
    if (!path.isEmpty()) {
        open_level_file(path);
    }
}

bool FrmMain::keep_last_level() {
    if (document_.has_unsaved_work()) {
        // The window system takes the windows away before the file is written.
        QGuiApplication::sync();
    }
    const QString error = document_.keep_unsaved_work();
    if (error.isEmpty()) {
        return true;
    }
    // The state folder refused the levels; its recovery copy is as up to date as it can be.
    const std::string code = document_.unsaved_code();
    if (!common::ending_by_signal() && save_elsewhere_at_end(error, code)) {
        document_.remove_recovery_copy();
        return true;
    }
    const KeptElsewhere elsewhere = keep_elsewhere(code, document_.file().path);
    if (elsewhere.path.isEmpty()) {
        tell_at_end(
            QStringLiteral("%1\r\nThe unsaved levels are lost: %2").arg(error, elsewhere.error));
        return false;
    }
    document_.remove_recovery_copy();
    tell_at_end(QStringLiteral("%1\r\nThe unsaved levels are kept in \"%2\".")
                    .arg(error, common::shown_path(elsewhere.path)));
    return true;
}

bool FrmMain::save_elsewhere_at_end(QString error, const std::string& code) {
    const QString suggested = QDir(level_folder()).filePath(level_file_name(document_.label()));
    for (;;) {
        const QString question =
            QStringLiteral("%1\r\nThe unsaved levels cannot be kept. Save them in another file?")
                .arg(error);
        if (message_(question, common::MessageButtons::YesNo) != QMessageBox::Yes) {
            return false;
        }
        const QString path = file_dialog_(FileDialogMode::Save, suggested);
        if (path.isEmpty()) {
            return false;
        }
        // The unsaved levels alone would take the place of the rest of that file.
        if (document_.file_holds_more() &&
            QFileInfo(path).absoluteFilePath() ==
                QFileInfo(document_.file().path).absoluteFilePath()) {
            error = QStringLiteral("%1 holds more than the unsaved levels.")
                        .arg(common::shown_path(path));
            continue;
        }
        error = write_level_file(path, code);
        if (error.isEmpty()) {
            return true;
        }
    }
}

void FrmMain::tell_at_end(const QString& text) {
    // Standard error always, as a logout or a terminal reads it; a box only when one is answered.
    common::print_message(QStringLiteral("mazeplot"), text);
    if (!common::ending_by_signal()) {
        message_(text, common::MessageButtons::Ok);
    }
}

}  // namespace mazeplot
