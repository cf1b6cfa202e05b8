/*
 * Draws a scroll bar through the base style into a pixmap the first time a look occurs, and copies
 * that pixmap from Qt's application-wide cache afterwards. The look is spelled out in a string
 * key, so a change of size, state, range, position or palette leads to another picture. An evicted
 * picture is simply drawn again.
 */
#include "scroll_bar_cache.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace mazeplot {

namespace {

// Everything a scroll bar's drawing reads from its option, and the device pixel ratio.
QString picture_key(const QStyleOptionSlider& bar, qreal pixel_ratio) {
    // Each arg() fills the lowest-numbered marker left, so the calls must keep the markers' order.
    // The bar's place is left out because pictures are drawn at the origin.
    return QStringLiteral("mazeplot-scroll-bar-%1x%2-%3-%4-%5-%6-%7-%8-%9-%10-%11-%12-%13-%14-%15")
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(static_cast<int>(bar.state))
        .arg(static_cast<int>(bar.subControls))
        .arg(static_cast<int>(bar.activeSubControls))
        .arg(static_cast<int>(bar.orientation))
        .arg(bar.minimum)
        .arg(bar.maximum)
        .arg(bar.sliderPosition)
        .arg(bar.pageStep)
        .arg(bar.upsideDown ? 1 : 0)
        .arg(static_cast<int>(bar.direction))
        .arg(bar.palette.cacheKey())
        .arg(pixel_ratio)
        .arg(bar.singleStep);
}

}  // namespace

// QProxyStyle takes ownership of its base style, so it gets a fresh one by name rather than the
// application's own object.
ScrollBarCache::ScrollBarCache()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ScrollBarCache::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An empty rectangle would give a null pixmap, which cannot be painted on.
    if (control != CC_ScrollBar || bar == nullptr || bar->rect.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal pixel_ratio = painter->device()->devicePixelRatio();
    const QString key = picture_key(*bar, pixel_ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // Sized in device pixels: a bar of 15 by 200 at ratio 2 gets 30 by 400, while the ratio
        // set next lets the style go on drawing in 15 by 200.
        picture = QPixmap(bar->rect.size() * pixel_ratio);
        picture.setDevicePixelRatio(pixel_ratio);
        // A new pixmap's content is undefined; clearing it lets the background show wherever the
        // style paints nothing.
        picture.fill(Qt::transparent);
        QStyleOptionSlider at_origin = *bar;
        at_origin.rect.moveTo(0, 0);
        QPainter into(&picture);
        QProxyStyle::drawComplexControl(control, &at_origin, &into, widget);
        into.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(bar->rect.topLeft(), picture);
}

void cache_scroll_bars(QAbstractScrollArea& area) {
    // One cache for the application, which owns it.
    static QPointer<ScrollBarCache> cache;
    if (cache == nullptr) {
        cache = new ScrollBarCache;
        cache->setParent(qApp);
    }
    area.verticalScrollBar()->setStyle(cache);
    area.horizontalScrollBar()->setStyle(cache);
}

}  // namespace mazeplot
