// A style for the code boxes' scroll bars that draws each look of a scroll bar once and copies
// it afterwards: the application style's scroll bars are costly to draw at every repaint.
#pragma once

#include <QProxyStyle>

class QAbstractScrollArea;

namespace mazeplot {

class ScrollBarCache : public QProxyStyle {
  public:
    // Draws through a style of the same kind as the application's.
    ScrollBarCache();

    // Scroll bars as the application style draws them, pixel for pixel, from a cache of
    // pictures keyed by everything the drawing depends on; any other control goes through.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Gives both scroll bars of `area` the one cache of the application.
void cache_scroll_bars(QAbstractScrollArea& area);

}  // namespace mazeplot
