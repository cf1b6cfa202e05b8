/*
 * Builds the window's controls at fixed pixel positions and switches them between two states, a
 * run under way and a run finished. begin_run() sets the progress range, brings the window forward
 * and lays the wait frame over the text; step() moves the bar; finish_run() puts in the whole text
 * and uncovers it. Closing emits unloaded() and then leads to deletion, so a caller that lets
 * events run between these calls has to ask is_open() before the next one.
 */
#include "frm_output.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "code_box.h"
#include "common/widgets/enter_key.h"
#include "common/widgets/keys_window.h"
#include "common/widgets/place.h"
#include "editor_keys.h"
#include "escape_key.h"
#include "file_drop.h"
#include "fonts.h"
#include "frame_box.h"
#include "progress_bar.h"

namespace mazeplot {

FrmOutput::FrmOutput() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frmOutput"));
    setAttribute(Qt::WA_DeleteOnClose);
    // With CustomizeWindowHint only the hints named here count, so no minimize or maximize button
    // is asked for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("The Level Code"));
    resize(519, 307);
    setFont(sans_serif(8));

    build_controls();
    setTabOrder(Text1_, cmdCut_);
    setTabOrder(cmdCut_, cmdClose_);
    Text1_->setFocus();

    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdCut_, &QPushButton::clicked, this, &FrmOutput::cmdCut_Click);
    new EscapeKey(*this, [this] { close(); });
    common::click_focused_buttons_on_enter(*this);
    // A level file dropped here by mistake would put its name into the code.
    new FileDrop(*this, {});
    common::bind_keys_window(*this, keys::kFrmOutput, keys::kKeys);
}

void FrmOutput::build_controls() {
    Text1_ = make_code_box(this, QRect(1, 3, 515, 265));

    // Made after Text1_, the frame stacks above it as a later sibling: it covers x 109 to 397 and
    // y 54 to 163, within the box's 1 to 515 and 3 to 267.
    fraPleaseWait_ =
        common::place(new FrameBox(QString(), this), "fraPleaseWait", QRect(109, 54, 289, 110));
    give_text_box_colours(*fraPleaseWait_);
    // The labels and the bar are children of the frame, so hiding or showing the frame takes them
    // along.
    Label1_ = common::place(new QLabel(QStringLiteral("Please wait!"), fraPleaseWait_), "Label1",
                            QRect(2, 13, 284, 36));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setFont(sans_serif(18, true));
    Label3_ = common::place(new QLabel(QStringLiteral("Generating Level Code..."), fraPleaseWait_),
                            "Label3", QRect(5, 55, 274, 17));
    Label3_->setAlignment(Qt::AlignCenter);
    ProgressBar1_ =
        common::place(new ProgressBar(fraPleaseWait_), "ProgressBar1", QRect(23, 79, 246, 22));

    cmdCut_ = common::place(new QPushButton(QStringLiteral("Cut"), this), "cmdCut",
                            QRect(3, 278, 62, 23));
    cmdClose_ = common::place(new QPushButton(QStringLiteral("Close"), this), "cmdClose",
                              QRect(454, 278, 62, 23));
    Label2_ =
        common::place(new QLabel(QStringLiteral("insert this code into LEVEL_SEG segment. Segment "
                                                "size cannot be over ~65kb!"),
                                 this),
                      "Label2", QRect(112, 273, 290, 34));
    Label2_->setWordWrap(true);
    Label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void FrmOutput::begin_run(int steps, std::string_view text) {
    ProgressBar1_->setMinimum(0);
    ProgressBar1_->setMaximum(steps);
    // A window already open may lie behind the main window or be minimized: the user must see
    // the new run.
    if (isMinimized()) {
        showNormal();
    }
    if (isVisible() && !isActiveWindow()) {
        raise();
    }
    show();
    activateWindow();
    cmdCut_->setEnabled(false);
    ProgressBar1_->setValue(ProgressBar1_->minimum());
    fraPleaseWait_->show();
    set_code_box_text(*Text1_, text);
}

void FrmOutput::step() { ProgressBar1_->step(); }

void FrmOutput::finish_run(std::string_view text) {
    // The rows reach the box in one piece: it is not laid out and repainted once per row.
    set_code_box_text(*Text1_, text);
    // Fills the bar even when fewer steps were counted than begin_run() was given.
    ProgressBar1_->setValue(ProgressBar1_->maximum());
    cmdCut_->setEnabled(true);
    fraPleaseWait_->hide();
}

QString FrmOutput::text() const { return common::code_box_text(*Text1_); }

void FrmOutput::closeEvent(QCloseEvent* event) {
    // Set before the signal, so that a slot called directly by unloaded() already finds is_open()
    // false.
    closed_ = true;
    emit unloaded();
    event->accept();
}

void FrmOutput::cmdCut_Click() {
    // The copy comes before clear(), since text() reads the box itself; the clipboard gets CR LF
    // line breaks.
    QGuiApplication::clipboard()->setText(text());
    Text1_->clear();
}

}  // namespace mazeplot
