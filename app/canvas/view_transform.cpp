/*
 * Keeps one equation, screen = document * zoom_ + offset_, and solves it for whichever side is
 * needed. zoomAbout and fit clamp the zoom, and stepping picks a level and goes through zoomAbout.
 * confine only moves the offset for the zoom in force, so it belongs after a zoom change.
 */
#include "canvas/view_transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Ascending order matters: each search stops at the first match from its end.
constexpr std::array levels{0.1, 0.125, 1.0 / 6, 0.25, 1.0 / 3, 0.5,  2.0 / 3, 1.0,  1.5,
                            2.0, 3.0,   4.0,     6.0,  8.0,     12.0, 16.0,    24.0, 32.0};
static_assert(levels.front() == ViewTransform::minZoom && levels.back() == ViewTransform::maxZoom);

// Levels a hair apart from the zoom count as the zoom itself, so that stepping from a level
// reached by arithmetic never stays where it is.
constexpr double sameLevel = 1e-9;

} // namespace

QRectF ViewTransform::toScreen(const QRectF& document) const {
    return QRectF(toScreen(document.topLeft()), document.size() * zoom_);
}

QRectF ViewTransform::toDocument(const QRectF& screen) const {
    return QRectF(toDocument(screen.topLeft()), screen.size() / zoom_);
}

void ViewTransform::zoomAbout(double zoom, QPointF anchor) {
    if (std::isnan(zoom))
        return;
    // Read before zoom_ changes. Going from zoom 1 and offset 0 to zoom 2 about 100, held is 100
    // and the new offset is 100 - 200 = -100.
    const QPointF held = toDocument(anchor);
    zoom_ = std::clamp(zoom, minZoom, maxZoom);
    offset_ = anchor - held * zoom_;
}

void ViewTransform::zoomInAbout(QPointF anchor) {
    zoomAbout(nextLevel(zoom_), anchor);
}

void ViewTransform::zoomOutAbout(QPointF anchor) {
    zoomAbout(previousLevel(zoom_), anchor);
}

void ViewTransform::fit(QSizeF page, QSizeF viewport, double margin) {
    const QSizeF room = viewport - QSizeF(2 * margin, 2 * margin);
    if (!(page.width() > 0 && page.height() > 0) || room.isEmpty())
        return;
    // The tighter side decides: a 2000 x 1000 page in 1040 x 840 with margin 20 has ratios 0.5 and
    // 0.8, giving zoom 0.5 and offset (20, 170).
    const double zoom = std::min(room.width() / page.width(), room.height() / page.height());
    zoom_ = std::clamp(zoom, minZoom, maxZoom);
    const QSizeF shown = page * zoom_;
    offset_ =
        QPointF((viewport.width() - shown.width()) / 2, (viewport.height() - shown.height()) / 2);
}

namespace {

double confined(double offset, double shown, double viewport, double before, double after) {
    if (!std::isfinite(offset))
        return before;
    // With a viewport of 1000 and margins of 20, a page shown 400 long gives 580, so offsets run
    // from 20 to 580. One 2000 long gives -1020, below before, so min and max put the bounds in
    // the order clamp requires.
    const double end = viewport - after - shown;
    return std::clamp(offset, std::min(before, end), std::max(before, end));
}

} // namespace

void ViewTransform::confine(QSizeF page, QSizeF viewport, double before, double after) {
    const QSizeF shown = page * zoom_;
    offset_ = QPointF(confined(offset_.x(), shown.width(), viewport.width(), before, after),
                      confined(offset_.y(), shown.height(), viewport.height(), before, after));
}

double ViewTransform::nextLevel(double zoom) {
    const auto* above = std::find_if(levels.begin(), levels.end(),
                                     [zoom](double level) { return level > zoom + sameLevel; });
    return above == levels.end() ? maxZoom : *above;
}

double ViewTransform::previousLevel(double zoom) {
    const auto below = std::find_if(levels.rbegin(), levels.rend(),
                                    [zoom](double level) { return level < zoom - sameLevel; });
    return below == levels.rend() ? minZoom : *below;
}
