#include "frm_load.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <algorithm>
#include <climits>

#include "code_box.h"
#include "escape_key.h"
#include "fonts.h"
#include "frame_box.h"
#include "level_code_reader.h"

namespace mazeplot {

namespace {

constexpr int kClientWidth = 519;
constexpr int kClientHeight = 297;

QLabel* make_label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* make_button(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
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

FrmLoad::FrmLoad(LevelGrid& grid, QLineEdit& level_id, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      grid_(grid),
      level_id_(level_id),
      yield_([] { QCoreApplication::processEvents(); }) {
    setObjectName("frmLoad");
    setWindowTitle("Load Level Data");
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(sans_serif(8));

    Text1_ = make_code_box(this, QRect(3, 1, 515, 265));
    connect(Text1_->document(), &QTextDocument::contentsChanged, this,
            [this] { text_stale_ = true; });

    fraPleaseWait_ = new FrameBox(QString(), this);
    fraPleaseWait_->setObjectName("fraPleaseWait");
    fraPleaseWait_->setGeometry(108, 51, 289, 110);
    give_text_box_colours(*fraPleaseWait_);
    fraPleaseWait_->hide();

    Label1_ = make_label("Label1", "Please wait!", fraPleaseWait_);
    Label1_->setGeometry(2, 13, 284, 36);
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setFont(sans_serif(18, true));

    Label3_ = make_label("Label3", "Loading Level Code...", fraPleaseWait_);
    Label3_->setGeometry(5, 55, 274, 17);
    Label3_->setAlignment(Qt::AlignCenter);

    // The toolkit's own bar repaints only when its filled width changes, which matters at one
    // step per character examined.
    ProgressBar1_ = new QProgressBar(fraPleaseWait_);
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setObjectName("ProgressBar1");
    ProgressBar1_->setGeometry(23, 79, 246, 22);

    cmdLoad_ = make_button("cmdLoad", "Load", this);
    cmdLoad_->setGeometry(5, 272, 143, 23);
    connect(cmdLoad_, &QPushButton::clicked, this, &FrmLoad::on_load_clicked);

    cmdClear_ = make_button("cmdClear", "Clear", this);
    cmdClear_->setGeometry(154, 272, 85, 23);
    connect(cmdClear_, &QPushButton::clicked, this, &FrmLoad::on_clear_clicked);

    Label2_ = make_label("Label2",
                         "paste code from LEVEL_SEG into the text box, and click \"Load\".", this);
    Label2_->setGeometry(245, 268, 193, 36);
    Label2_->setWordWrap(true);
    Label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fit_to_height(*Label2_, kClientHeight - Label2_->y());

    cmdClose_ = make_button("cmdClose", "Close", this);
    cmdClose_->setGeometry(447, 272, 62, 23);
    connect(cmdClose_, &QPushButton::clicked, this, &FrmLoad::close);

    setTabOrder(Text1_, cmdLoad_);
    setTabOrder(cmdLoad_, cmdClose_);
    setTabOrder(cmdClose_, cmdClear_);

    new EscapeKey(*this, [this] { close(); });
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

void FrmLoad::on_clear_clicked() { Text1_->clear(); }

void FrmLoad::paste_text(const QString& text) { Text1_->insertPlainText(text); }

void FrmLoad::on_load_clicked() {
    if (current_text().empty()) {
        return;
    }
    grid_.clear_the_map();
    ProgressBar1_->setMinimum(0);
    ProgressBar1_->setMaximum(static_cast<int>(std::min<std::size_t>(text_.size(), INT_MAX)));
    ProgressBar1_->setValue(0);
    fraPleaseWait_->show();
    // A close during this first yield ends the load here, with the label as it was.
    if (!yield_and_check()) {
        return;
    }
    load_pos_ = read_level_id();
    if (!read_layer(Kind::Apple)) {
        return;
    }
    if (!read_layer(Kind::Mine)) {
        return;
    }
    fraPleaseWait_->hide();
    close();
}

std::size_t FrmLoad::read_level_id() {
    const LabelScan scan = mazeplot::read_level_id(current_text());
    level_id_.setText(QString::fromStdString(scan.label));
    return scan.stop;
}

bool FrmLoad::read_layer(Kind kind) {
    LayerPass pass(grid_, kind);
    while (load_pos_ <= current_text().size() && pass.wants_more()) {
        pass.examine(text_[load_pos_ - 1]);
        ++load_pos_;
        step_progress();
        if (!yield_and_check()) {
            return false;
        }
    }
    return true;
}

bool FrmLoad::yield_and_check() {
    QPointer<FrmLoad> self(this);
    yield_();
    return self && !stop_loading_;
}

void FrmLoad::step_progress() {
    // Text added during a load can outnumber the bar's range, which stays as it was set.
    if (ProgressBar1_->value() < ProgressBar1_->maximum()) {
        ProgressBar1_->setValue(ProgressBar1_->value() + 1);
    }
}

const std::u16string& FrmLoad::current_text() {
    if (text_stale_) {
        const QString raw = Text1_->document()->toRawText();
        const auto is_break = [](QChar c) {
            return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        };
        const auto breaks =
            static_cast<std::size_t>(std::count_if(raw.begin(), raw.end(), is_break));
        text_.resize(static_cast<std::size_t>(raw.size()) + breaks);
        char16_t* out = text_.data();
        for (const QChar c : raw) {
            if (is_break(c)) {
                *out++ = u'\r';
                *out++ = u'\n';
            } else {
                *out++ = static_cast<char16_t>(c.unicode());
            }
        }
        text_stale_ = false;
    }
    return text_;
}

}  // namespace mazeplot
