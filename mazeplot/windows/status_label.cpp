#include "status_label.h"

#include <QFontMetrics>
#include <QRect>
#include <QStyle>
#include <QTextDocument>

namespace mazeplot {

namespace {

// The width that QLabel lays an unwrapped text out in when it measures it.
constexpr int kMeasureWidth = 2000;

}  // namespace

StatusLabel::StatusLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool StatusLabel::plain_one_layout() const {
    const bool plain = textFormat() == Qt::PlainText ||
                       (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    const Qt::TextInteractionFlags selectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return plain && pixmap().isNull() && picture().isNull() && movie() == nullptr && !wordWrap() &&
           (textInteractionFlags() & selectable) == 0 && buddy() == nullptr && frameWidth() == 0 &&
           margin() == 0 && indent() <= 0 && minimumWidth() == 0 && minimumHeight() == 0;
}

QSize StatusLabel::sizeHint() const {
    ensurePolished();
    if (!plain_one_layout()) {
        return QLabel::sizeHint();
    }
    // As QLabel measures a plain text: in a wide box, the alignment as the text's direction
    // shows it, less the centring (which only moves the text, and would round), with tabs
    // expanded as a label draws them.
    const QString shown = text();
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags =
        (QStyle::visualAlignment(direction, alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter)) |
        Qt::TextExpandTabs;
    const QMargins margins = contentsMargins();
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect text_box = fontMetrics().boundingRect(0, 0, kMeasureWidth - around.width(),
                                                      kMeasureWidth, flags, shown);
    return text_box.size() + around;
}

}  // namespace mazeplot
