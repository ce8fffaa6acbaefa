#include "layer_surface.h"

#include "layers/step_factory.h"
#include "render/band_painting.h"
#include "render/paint.h"
#include "render/painter.h"
#include "render/stroke_near.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A length read from a document may be anything up to 1e308; on screen it ends where a widget
// must end.
int wholePixels(double length) {
    return static_cast<int>(std::ceil(std::fmin(std::fmax(length, 0.0), QWIDGETSIZE_MAX)));
}

} // namespace

QRect LayerSurface::layerRect() const {
    return QRect(0, 0, wholePixels(layer_->width()), wholePixels(layer_->height()));
}

bool LayerSurface::covers(const QRect& area) const {
    const QRect needed = area & layerRect();
    return needed.isEmpty() || window_.contains(needed);
}

void LayerSurface::rebuild(const StepPtr& live, const StepPtr& selected, qreal devicePixelRatio,
                           const QRect& window) {
    const StepList& steps = layer_->steps().value();
    live_ = !steps.isEmpty() && live && steps.last() == live ? live : nullptr;

    window_ = window & layerRect();
    const QSize size(qCeil(window_.width() * devicePixelRatio),
                     qCeil(window_.height() * devicePixelRatio));
    picture_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(devicePixelRatio);
    picture_.fill(Qt::transparent);

    const StepList settled = live_ ? steps.first(steps.size() - 1) : steps;
    // Bands keep to whole pixels of the drawing; a screen with more pixels gets one painter.
    if (devicePixelRatio == 1) {
        paintInBands(picture_, window_.topLeft(), settled, selected);
        return;
    }
    QPainter painter(&picture_);
    painter.translate(-window_.topLeft());
    ObservableValue<StepList> shown(settled);
    Painter(shown, selected).paint(painter, {layer_->width(), layer_->height()});
}

void LayerSurface::bake(const StepPtr& step) {
    if (step != live_ || !live_)
        return;
    QPainter painter(&picture_);
    painter.translate(-window_.topLeft());
    Painter::paintStep(painter, *live_);
    live_.reset();
}

void LayerSurface::paint(QPainter& painter, QPoint origin, const QRect& dirty) const {
    const QRect area = dirty & window_;
    if (area.isEmpty())
        return;
    const qreal ratio = picture_.devicePixelRatio();
    const QRect source((area.topLeft() - window_.topLeft()) * ratio, area.size() * ratio);
    if (!live_) {
        painter.drawImage(QRectF(origin + area.topLeft(), area.size()), picture_, source);
        return;
    }
    // The live step paints over a copy of the cached part, so an eraser clears only its layer.
    QImage part = picture_.copy(source);
    part.setDevicePixelRatio(ratio);
    QPainter partPainter(&part);
    partPainter.translate(-area.topLeft());
    if (step_factory::growsBySegments(*live_))
        paintStrokeNear(partPainter, *live_, area);
    else
        Painter::paintStep(partPainter, *live_);
    partPainter.end();
    painter.drawImage(origin + area.topLeft(), part);
}
