#include "layer_surface.h"

#include "paint.h"
#include "painter.h"
#include "step_factory.h"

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

bool reaches(const QRectF& area, QPointF from, QPointF to) {
    return std::max(from.x(), to.x()) >= area.left() &&
           std::min(from.x(), to.x()) <= area.right() && std::max(from.y(), to.y()) >= area.top() &&
           std::min(from.y(), to.y()) <= area.bottom();
}

// The runs of a stroke's segments that come within reach of area, joined as the whole
// stroke joins them, so that inside area they paint exactly what the whole stroke paints.
QPainterPath segmentsNear(const QList<QPointF>& points, const QRectF& area, double reach) {
    const QRectF near = area.adjusted(-reach, -reach, reach, reach);
    QPainterPath path;
    bool inRun = false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF from = points[std::max<qsizetype>(i - 1, 0)];
        if (!reaches(near, from, points[i])) {
            inRun = false;
            continue;
        }
        if (!inRun)
            path.moveTo(from);
        path.lineTo(points[i]);
        inRun = true;
    }
    return path;
}

// A growing stroke painted from its points, only where it meets area: the cost of a move
// does not grow with the stroke's length.
void paintStrokeNear(QPainter& painter, const DrawStep& stroke, const QRectF& area) {
    // Miter joins reach two widths from a corner; antialiasing one pixel more.
    const double reach = 2 * std::max(stroke.strokeWidth(), 1.0) + 2;
    const QPainterPath path = segmentsNear(*step_factory::strokePoints(stroke), area, reach);
    const bool erases = stroke.kind() == StepKind::eraser;
    const Paint paint{
        erases ? 0xFF000000 : stroke.color(), stroke.paintingStyle(), stroke.strokeWidth(),
        erases ? QPainter::CompositionMode_Clear : QPainter::CompositionMode_SourceOver};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint.drawPath(painter, path);
    painter.restore();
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

    QPainter painter(&picture_);
    painter.translate(-window_.topLeft());
    if (!live_) {
        Painter(layer_->steps(), selected).paint(painter, {layer_->width(), layer_->height()});
        return;
    }
    ObservableValue<StepList> before(steps.first(steps.size() - 1));
    Painter(before, selected).paint(painter, {layer_->width(), layer_->height()});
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
