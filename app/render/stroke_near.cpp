#include "stroke_near.h"

#include "layers/step_factory.h"
#include "paint.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

bool reaches(const QRectF& area, QPointF from, QPointF to) {
    return std::max(from.x(), to.x()) >= area.left() &&
           std::min(from.x(), to.x()) <= area.right() && std::max(from.y(), to.y()) >= area.top() &&
           std::min(from.y(), to.y()) <= area.bottom();
}

// The runs of a stroke's segments that come within reach of area, joined as the whole
// stroke joins them, so that inside area they paint what the whole stroke paints.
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

} // namespace

void paintStrokeNear(QPainter& painter, const DrawStep& stroke, const QRectF& area) {
    paintStrokeNear(painter, stroke, *step_factory::strokePoints(stroke), area);
}

void paintStrokeNear(QPainter& painter, const DrawStep& stroke, const QList<QPointF>& points,
                     const QRectF& area) {
    // Miter joins reach two widths from a corner; antialiasing one pixel more.
    const double reach = 2 * std::max(stroke.strokeWidth(), 1.0) + 2;
    const QPainterPath path = segmentsNear(points, area, reach);
    const bool erases = stroke.kind() == StepKind::eraser;
    const Paint paint{
        erases ? 0xFF000000 : stroke.color(), stroke.paintingStyle(), stroke.strokeWidth(),
        erases ? QPainter::CompositionMode_Clear : QPainter::CompositionMode_SourceOver};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint.drawPath(painter, path);
    painter.restore();
}
