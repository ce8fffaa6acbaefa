/*
 * Paints a layer into a window-sized picture and serves screen repaints from it. rebuild sets the
 * zoom, the window and the steps held back in live_ and lifted_; settledSteps gives the rest,
 * which moveWindow also paints into newly exposed parts. paint copies the picture as it is, paints
 * the held-back steps over a copy of it, or scales it when the zoom differs. A live step starts
 * with rebuild, may be swapped by replaceLive and ends with bake, which merges it into the
 * picture.
 */
#include "layer_surface.h"

#include "layers/step_factory.h"
#include "render/band_painting.h"
#include "render/painter.h"
#include "render/stroke_near.h"

#include <QPainter>
#include <QRegion>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A length read from a document may be anything up to 1e308; on screen it ends where a widget
// must end.
int wholePixels(double length) {
    // Clamped before the cast, because converting a double beyond the range of int is undefined.
    // fmax also turns NaN into 0, and 10.2 rounds up to 11.
    return static_cast<int>(std::ceil(std::fmin(std::fmax(length, 0.0), QWIDGETSIZE_MAX)));
}

QImage emptyPicture(QSize size, qreal devicePixelRatio) {
    // Rounded up so that a fraction still gets a pixel: a width of 101 at ratio 1.5 gives 152. An
    // empty size becomes 1 × 1 below, since a null QImage cannot be painted on.
    const QSize pixels(qCeil(size.width() * devicePixelRatio),
                       qCeil(size.height() * devicePixelRatio));
    QImage picture(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    return picture;
}

// Paints steps into picture, whose top-left corner shows the zoomed pixel from.
void paintSteps(QImage& picture, QPoint from, double zoom, const StepList& steps) {
    paintInBands(picture, QPointF(from) / zoom, zoom * picture.devicePixelRatio(), steps, nullptr);
}

QRectF documentArea(const QRect& zoomedArea, double zoom) {
    return QRectF(QPointF(zoomedArea.topLeft()) / zoom, QSizeF(zoomedArea.size()) / zoom);
}

} // namespace

QRect LayerSurface::layerRect(double zoom) const {
    return QRect(0, 0, wholePixels(layer_->width() * zoom), wholePixels(layer_->height() * zoom));
}

bool LayerSurface::covers(const QRect& area, double zoom) const {
    const QRect needed = area & layerRect(zoom);
    return needed.isEmpty() || (zoom == zoom_ && window_.contains(needed));
}

StepList LayerSurface::settledSteps() const {
    const StepList& steps = layer_->steps().value();
    // live_ is taken to be the layer's last step, so dropping the last entry leaves it out.
    StepList settled = live_ ? steps.first(steps.size() - 1) : steps;
    if (lifted_.isEmpty())
        return settled;
    QSet<const DrawStep*> lifted;
    for (const StepPtr& step : lifted_)
        lifted.insert(step.get());
    settled.removeIf([&lifted](const StepPtr& step) { return lifted.contains(step.get()); });
    return settled;
}

void LayerSurface::replaceLifted(const StepList& lifted) {
    lifted_.clear();
    if (lifted.isEmpty())
        return;
    QSet<const DrawStep*> wanted;
    for (const StepPtr& step : lifted)
        wanted.insert(step.get());
    // Walks the layer's list rather than the given one, so that lifted_ gets the layer's stacking
    // order and steps the layer does not hold drop out.
    for (const StepPtr& step : layer_->steps().value()) {
        if (wanted.contains(step.get()))
            lifted_.append(step);
    }
}

void LayerSurface::rebuild(const StepPtr& live, const StepList& lifted, double zoom,
                           qreal devicePixelRatio, const QRect& window) {
    const StepList& steps = layer_->steps().value();
    live_ = !steps.isEmpty() && live && steps.last() == live ? live : nullptr;
    replaceLifted(lifted);
    zoom_ = zoom;
    window_ = window & layerRect(zoom);
    picture_ = emptyPicture(window_.size(), devicePixelRatio);
    paintSteps(picture_, window_.topLeft(), zoom_, settledSteps());
}

void LayerSurface::moveWindow(const QRect& window) {
    const QRect moved = window & layerRect(zoom_);
    if (moved == window_)
        return;
    const qreal ratio = picture_.devicePixelRatio();
    QImage picture = emptyPicture(moved.size(), ratio);
    QPainter painter(&picture);
    // Source mode copies pixels with their alpha instead of blending, so what is drawn replaces
    // what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With the old window at x = 100 and the new one at x = 150, the old picture lands at -50 and
    // its left 50 pixels fall away.
    painter.drawImage(window_.topLeft() - moved.topLeft(), picture_);
    const StepList steps = settledSteps();
    for (const QRect& exposed : QRegion(moved) - QRegion(window_)) {
        QImage part = emptyPicture(exposed.size(), ratio);
        paintSteps(part, exposed.topLeft(), zoom_, steps);
        painter.drawImage(exposed.topLeft() - moved.topLeft(), part);
    }
    painter.end();
    picture_ = std::move(picture);
    window_ = moved;
}

bool LayerSurface::growToward(const QRect& target, int strip) {
    const QRect goal = target & layerRect(zoom_);
    // One side moves per call, tried in the order top, bottom, left, right, so reaching the whole
    // target can take repeated calls. With the top at 300, the goal at 0 and a strip of 128, the
    // first call reaches 172.
    QRect next = window_;
    if (goal.top() < next.top())
        next.setTop(std::max(goal.top(), next.top() - strip));
    else if (goal.bottom() > next.bottom())
        next.setBottom(std::min(goal.bottom(), next.bottom() + strip));
    else if (goal.left() < next.left())
        next.setLeft(std::max(goal.left(), next.left() - strip));
    else if (goal.right() > next.right())
        next.setRight(std::min(goal.right(), next.right() + strip));
    else
        return false;
    moveWindow(next);
    return true;
}

void LayerSurface::replaceLive(const StepPtr& step) {
    const StepList& steps = layer_->steps().value();
    if (live_ && !steps.isEmpty() && steps.last() == step)
        live_ = step;
}

void LayerSurface::bake(const StepPtr& step) {
    if (step != live_ || !live_)
        return;
    // The picture carries its device pixel ratio, so the painter works in zoomed pixels; the shift
    // by the window and the scale let the step paint in document coordinates.
    QPainter painter(&picture_);
    painter.translate(-window_.topLeft());
    painter.scale(zoom_, zoom_);
    Painter::paintStep(painter, *live_);
    live_.reset();
}

void LayerSurface::paint(QPainter& painter, const ViewTransform& view, const QRect& dirty) const {
    if (view.zoom() != zoom_) {
        paintStandIn(painter, view, dirty);
        return;
    }
    const QPoint offset = view.offset().toPoint();
    const QRect area = dirty.translated(-offset) & window_;
    if (area.isEmpty())
        return;
    if (live_ || !lifted_.isEmpty()) {
        paintWithLiveSteps(painter, offset, area);
        return;
    }
    const qreal ratio = picture_.devicePixelRatio();
    // The source rectangle counts device pixels: at ratio 2, an area that starts 10 right of the
    // window's edge and is 50 wide is read from 20, 100 wide.
    const QRect source((area.topLeft() - window_.topLeft()) * ratio, area.size() * ratio);
    painter.drawImage(QRectF(area.translated(offset)), picture_, source);
}

// Quick and blurred or blocky, for the moments between two zooms.
void LayerSurface::paintStandIn(QPainter& painter, const ViewTransform& view,
                                const QRect& dirty) const {
    // A picture painted at zoom 1 and viewed at 1.5 is stretched by 1.5, so a window 400 wide
    // covers 600.
    const double factor = view.zoom() / zoom_;
    const QRectF target(QPointF(window_.topLeft()) * factor + view.offset(),
                        QSizeF(window_.size()) * factor);
    painter.save();
    painter.setClipRect(dirty);
    painter.drawImage(target, picture_);
    painter.restore();
}

// The live and lifted steps paint over a copy of the cached part, so an eraser clears only its
// layer.
void LayerSurface::paintWithLiveSteps(QPainter& painter, QPoint offset, const QRect& area) const {
    const qreal ratio = picture_.devicePixelRatio();
    const QRect source((area.topLeft() - window_.topLeft()) * ratio, area.size() * ratio);
    QImage part = picture_.copy(source);
    part.setDevicePixelRatio(ratio);
    QPainter partPainter(&part);
    partPainter.translate(-area.topLeft());
    partPainter.scale(zoom_, zoom_);
    for (const StepPtr& step : lifted_)
        Painter::paintStep(partPainter, *step);
    if (live_ && step_factory::growsBySegments(*live_))
        paintStrokeNear(partPainter, *live_, documentArea(area, zoom_));
    else if (live_)
        Painter::paintStep(partPainter, *live_);
    partPainter.end();
    painter.drawImage(area.topLeft() + offset, part);
}
