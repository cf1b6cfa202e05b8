#include "code_box.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "common/widgets/paste_guard.h"
#include "common/widgets/place.h"
#include "scroll_bar_cache.h"

namespace mazeplot {

namespace {

constexpr int kTabStopColumns = 8;
// A line longer than this takes more than a blink's time to lay out for the cursor.
constexpr int kLongLine = 20000;

// The box's text control, a private Qt class that blinks the cursor by its own timer.
QObject* cursor_blinker(const QPlainTextEdit& box) {
    for (QObject* child : box.children()) {
        if (child->inherits("QWidgetTextControl")) {
            return child;
        }
    }
    return nullptr;
}

// Keeps the cursor still while it stands in a very long line: no blink, and no redraw of it
// when the box loses or regains the focus (its window deactivated or activated again, as after
// a file is dropped on it from another program). Each of those lays the whole line out again,
// seconds for a line of millions of characters, which would hold up every key and click,
// Escape and Close among them. The cursor then stays drawn as it was.
class LongLineCursorGuard : public QObject {
  public:
    explicit LongLineCursorGuard(QPlainTextEdit& box) : QObject(&box), box_(box) {
        if (QObject* blinker = cursor_blinker(box)) {
            blinker->installEventFilter(this);
        }
        box.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool held = watched == &box_ ? type == QEvent::FocusOut || type == QEvent::FocusIn
                                           : type == QEvent::Timer;
        return held && box_.textCursor().block().length() > kLongLine;
    }

  private:
    QPlainTextEdit& box_;
};

}  // namespace

QPlainTextEdit* make_code_box(QWidget* parent, const QRect& where) {
    auto* box = common::place(new common::PasteGuardedTextEdit(parent), "Text1", where);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control; the TABs of level code come in by pasting.
    box->setTabChangesFocus(true);
    // The code reads in columns: a fixed-width face and a tab stop every eight characters, as
    // assembler editors set them, so that the label's line and the row lines line up.
    QFont code_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code_font.setPointSizeF(9);
    box->setFont(code_font);
    box->setTabStopDistance(kTabStopColumns *
                            QFontMetricsF(code_font).horizontalAdvance(QLatin1Char(' ')));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cache_scroll_bars(*box);
    new LongLineCursorGuard(*box);
    return box;
}

void set_code_box_text(QPlainTextEdit& box, std::string_view text) {
    box.setPlainText(common::box_form(text));
}

FrozenCodeBox::FrozenCodeBox(QPlainTextEdit& box) : box_(&box) {
    cursor_blinker_ = cursor_blinker(box);
    if (cursor_blinker_) {
        cursor_blinker_->installEventFilter(this);
    }
    // An opaque viewport is not cleared before a paint, so a paint let go keeps what it showed.
    was_opaque_ = box.viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
    box.viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    box.viewport()->installEventFilter(this);
    connect(box.document(), &QTextDocument::contentsChanged, this,
            [this] { text_changed_ = true; });
}

FrozenCodeBox::~FrozenCodeBox() {
    if (cursor_blinker_) {
        cursor_blinker_->removeEventFilter(this);
    }
    if (!box_) {
        return;
    }
    box_->viewport()->removeEventFilter(this);
    box_->viewport()->setAttribute(Qt::WA_OpaquePaintEvent, was_opaque_);
}

bool FrozenCodeBox::eventFilter(QObject* watched, QEvent* event) {
    if (text_changed_) {
        return false;
    }
    if (watched == cursor_blinker_ && event->type() == QEvent::Timer) {
        return true;
    }
    return box_ && watched == box_->viewport() && event->type() == QEvent::Paint;
}

void give_text_box_colours(QWidget& frame) {
    QPalette colours = frame.palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    frame.setPalette(colours);
    frame.setAutoFillBackground(true);
}

}  // namespace mazeplot
