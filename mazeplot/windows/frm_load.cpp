#include "frm_load.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <algorithm>
#include <climits>

#include "code_box.h"
#include "common/widgets/enter_key.h"
#include "common/widgets/keys_window.h"
#include "common/widgets/place.h"
#include "editor_keys.h"
#include "escape_key.h"
#include "fonts.h"
#include "frame_box.h"
#include "level_code_reader.h"
#include "live_window.h"
#include "progress_bar.h"

namespace mazeplot {

namespace {

constexpr int kClientWidth = 519;
constexpr int kClientHeight = 297;

QPushButton* make_button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // No default button: Enter belongs to the text box, as in the rest of the editor.
    button->setAutoDefault(false);
    return button;
}

// The label reaches below the client area; a smaller font keeps all of its wrapped text in
// the part that shows.
void fit_to_height(QLabel& label, int visible_height) {
    QFont font = label.font();
    const QRect room(0, 0, label.width(), 10 * visible_height);
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font).boundingRect(room, Qt::TextWordWrap, label.text()).height() >
               visible_height) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label.setFont(font);
}

}  // namespace

FrmLoad::FrmLoad(LevelDocument& document, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document),
      yield_([] { QCoreApplication::processEvents(); }) {
    setObjectName("frmLoad");
    setWindowTitle("Load Level Data");
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(sans_serif(8));

    build_controls();
    setTabOrder(Text1_, cmdLoad_);
    setTabOrder(cmdLoad_, cmdClose_);
    setTabOrder(cmdClose_, cmdClear_);

    new EscapeKey(*this, [this] { close(); });
    common::click_focused_buttons_on_enter(*this);
    common::bind_keys_window(*this, keys::kFrmLoad, keys::kKeys);
}

void FrmLoad::build_controls() {
    Text1_ = make_code_box(this, QRect(3, 1, 515, 265));
    connect(Text1_->document(), &QTextDocument::contentsChanged, this,
            [this] { text_stale_ = true; });

    fraPleaseWait_ =
        common::place(new FrameBox(QString(), this), "fraPleaseWait", QRect(108, 51, 289, 110));
    give_text_box_colours(*fraPleaseWait_);
    fraPleaseWait_->hide();
    Label1_ =
        common::place(new QLabel("Please wait!", fraPleaseWait_), "Label1", QRect(2, 13, 284, 36));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setFont(sans_serif(18, true));
    Label3_ = common::place(new QLabel("Loading Level Code...", fraPleaseWait_), "Label3",
                            QRect(5, 55, 274, 17));
    Label3_->setAlignment(Qt::AlignCenter);
    ProgressBar1_ =
        common::place(new ProgressBar(fraPleaseWait_), "ProgressBar1", QRect(23, 79, 246, 22));

    cmdLoad_ = common::place(make_button("Load", this), "cmdLoad", QRect(5, 272, 143, 23));
    connect(cmdLoad_, &QPushButton::clicked, this, &FrmLoad::cmdLoad_Click);
    cmdClear_ = common::place(make_button("Clear", this), "cmdClear", QRect(154, 272, 85, 23));
    connect(cmdClear_, &QPushButton::clicked, this, &FrmLoad::cmdClear_Click);
    Label2_ = common::place(
        new QLabel("paste code from LEVEL_SEG into the text box, and click \"Load\".", this),
        "Label2", QRect(245, 268, 193, 36));
    Label2_->setWordWrap(true);
    Label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fit_to_height(*Label2_, kClientHeight - Label2_->y());
    cmdClose_ = common::place(make_button("Close", this), "cmdClose", QRect(447, 272, 62, 23));
    connect(cmdClose_, &QPushButton::clicked, this, &FrmLoad::close);
}

void FrmLoad::set_yield(Yield yield) { yield_ = std::move(yield); }

void FrmLoad::hideEvent(QHideEvent* event) {
    // A window system's own hiding, such as minimizing, is no close.
    if (!event->spontaneous()) {
        stop_loading_ = true;
    }
    QDialog::hideEvent(event);
}

void FrmLoad::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        stop_loading_ = false;
        Text1_->clear();
        fraPleaseWait_->hide();
        Text1_->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void FrmLoad::cmdClear_Click() { Text1_->clear(); }

void FrmLoad::paste_text(const QString& text) { Text1_->insertPlainText(text); }

void FrmLoad::cmdLoad_Click() {
    if (loading_) {
        // A click during a load: the running one starts again after its yield, from the text
        // as it then stands, instead of a whole load inside this one. An empty text asks for
        // nothing, as a click on it alone would not.
        load_again_ = load_again_ || !current_text().empty();
        return;
    }
    if (current_text().empty()) {
        return;
    }
    LiveWindow<FrmLoad> self(this);
    loading_ = true;
    ProgressBar1_->hold_repaints(true);
    load();
    if (self.get() != nullptr) {
        loading_ = false;
        ProgressBar1_->hold_repaints(false);
    }
}

void FrmLoad::load() {
    // The load touches the box only to read it; repainting a long text at every yield would
    // hold up each step, Close and Escape.
    const FrozenCodeBox frozen(*Text1_);
    // A load asked for again after Clear finds no text and ends as a complete one.
    while (!current_text().empty()) {
        load_again_ = false;
        const LoadEnd end = load_once();
        if (end == LoadEnd::Stopped) {
            return;
        }
        if (end == LoadEnd::Whole) {
            break;
        }
    }
    fraPleaseWait_->hide();
    close();
}

FrmLoad::LoadEnd FrmLoad::load_once() {
    const LiveWindow<FrmLoad> self(this);
    // The reader writes a field of its own, each cell passed on to the document at once.
    LevelGrid field = document_.grid().cells_only();
    field.set_cell_changed(
        [this](int index, Kind, Kind after) { document_.place_kind(index, after); });
    LevelCodeReader reader(field);
    ProgressBar1_->start(static_cast<int>(std::min<std::size_t>(text_.size(), INT_MAX)));
    fraPleaseWait_->show();
    // A close during this first yield ends the load here, with the label as it was.
    if (!self.survives(yield_)) {
        return LoadEnd::Stopped;
    }
    if (load_again_) {
        return LoadEnd::AskedAgain;
    }
    document_.set_label(QString::fromStdString(reader.read_label(current_text())));
    // One character examined per step, then the yield; a close is seen right after it.
    while (reader.examine_next(current_text()) != Examined::Nothing) {
        ProgressBar1_->step();
        if (!self.survives(yield_)) {
            return LoadEnd::Stopped;
        }
        if (load_again_) {
            return LoadEnd::AskedAgain;
        }
    }
    return LoadEnd::Whole;
}

const std::u16string& FrmLoad::current_text() {
    if (text_stale_) {
        text_ = common::code_box_text(*Text1_).toStdU16String();
        text_stale_ = false;
    }
    return text_;
}

}  // namespace mazeplot
