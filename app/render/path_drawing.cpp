#include "path_drawing.h"

#include <QVarLengthArray>

namespace path_drawing {

namespace {

// Most strokes and outlines fit on the stack.
using Corners = QVarLengthArray<QPointF, 256>;

Corners cornersOf(const QPainterPath& path) {
    Corners corners;
    corners.reserve(path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i)
        corners.append(path.elementAt(i));
    return corners;
}

// Whether the run ends where it starts: the stroker joins such a run's ends instead of capping
// them, on exactly equal points.
bool endsWhereItStarts(const QPainterPath& path) {
    const QPainterPath::Element& first = path.elementAt(0);
    const QPainterPath::Element& last = path.elementAt(path.elementCount() - 1);
    return first.x == last.x && first.y == last.y;
}

void drawCopy(QPainter& canvas, const QPainterPath& path) {
    QPainterPath copy;
    copy.setFillRule(path.fillRule());
    copy.addPath(path);
    canvas.drawPath(copy);
}

} // namespace

bool isStraightRun(const QPainterPath& path) {
    // Two elements, a single segment, take the toolkit's own way for lines.
    if (path.elementCount() < 3 || !path.elementAt(0).isMoveTo())
        return false;
    for (int i = 1; i < path.elementCount(); ++i) {
        if (!path.elementAt(i).isLineTo())
            return false;
    }
    return true;
}

void draw(QPainter& canvas, const QPainterPath& path) {
    if (!isStraightRun(path)) {
        drawCopy(canvas, path);
        return;
    }
    const bool filled = canvas.brush().style() != Qt::NoBrush;
    const bool stroked = canvas.pen().style() != Qt::NoPen;
    const bool closed = endsWhereItStarts(path);
    // A polygon closes its outline, which only a closed run shares with it; a polyline
    // neither fills nor closes.
    if (filled && stroked && !closed) {
        drawCopy(canvas, path);
        return;
    }
    const Corners corners = cornersOf(path);
    if (filled || closed)
        canvas.drawPolygon(corners.data(), static_cast<int>(corners.size()), path.fillRule());
    else
        canvas.drawPolyline(corners.data(), static_cast<int>(corners.size()));
}

} // namespace path_drawing
