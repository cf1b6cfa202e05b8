#include "option_button.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QProxyStyle>

namespace mazeplot {

namespace {

// The buttons are 13 pixels high; a round mark of 12 fits in them without being cut.
class OptionMarkStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight) {
            return 12;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* option_mark_style() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new OptionMarkStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setStyle(option_mark_style());
}

void OptionButton::take_focus() {
    setFocus(Qt::OtherFocusReason);
    setChecked(true);
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    setChecked(true);
    QRadioButton::focusInEvent(event);
    // Qt keeps only the chosen button of a group in the Tab chain; here every option button is
    // a stop of its own, so Tab can reach and choose each of them.
    for (auto* sibling : parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
        sibling->setFocusPolicy(Qt::StrongFocus);
    }
}

}  // namespace mazeplot
