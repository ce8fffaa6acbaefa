/*
 * Finds the guideline or page line nearest to a point, or to a box's edges and centre, and how far
 * to move to land on it. Lines are gathered per axis by targets(); point() and box() turn the
 * screen reach into document units and search x and y apart, so one axis can be caught while the
 * other stays free.
 */
#include "layers/snapping.h"

#include <cmath>

namespace snapping {
namespace {

QList<double> linesOf(const QList<int>& guides, double pageLength) {
    QList<double> lines;
    lines.reserve(guides.size() + 3);
    for (int guide : guides)
        lines.append(guide);
    // A width of 800 adds 0, 400 and 800. The comparison also fails for a value that is no number.
    if (pageLength > 0 && std::isfinite(pageLength))
        lines.append({0, pageLength / 2, pageLength});
    return lines;
}

// The reach in document units; a zoom that is no positive number reaches nothing.
double documentReach(double zoom) {
    // At zoom 2 the 8 pixels are 4 document units.
    return zoom > 0 && std::isfinite(zoom) ? reach / zoom : 0;
}

struct AxisSnap {
    double shift = 0;
    std::optional<double> line;
};

// Of several positions along one axis (a box's edges and centre), the one nearest to a line.
AxisSnap nearestOf(std::initializer_list<double> positions, const QList<double>& lines,
                   double within) {
    AxisSnap best;
    double bestDistance = within;
    for (double position : positions) {
        // The best distance so far becomes the reach for the next position, so a later one
        // replaces it only when it is at least as near. If the left edge is 3 units off its line
        // and the right edge 2, the right edge decides the shift.
        const std::optional<double> line = nearest(position, lines, bestDistance);
        if (!line)
            continue;
        bestDistance = std::abs(*line - position);
        best = {*line - position, line};
    }
    return best;
}

} // namespace

Targets targets(const QList<int>& verticalGuides, const QList<int>& horizontalGuides, QSizeF page) {
    return {linesOf(verticalGuides, page.width()), linesOf(horizontalGuides, page.height())};
}

std::optional<double> nearest(double value, const QList<double>& lines, double reach) {
    std::optional<double> found;
    double best = reach;
    for (double line : lines) {
        const double distance = std::abs(line - value);
        // A distance equal to the reach still counts, and of two equally near lines the later in
        // the list wins. A value that is no number fails each comparison and finds nothing.
        if (distance <= best) {
            best = distance;
            found = line;
        }
    }
    return found;
}

PointSnap point(QPointF position, const Targets& targets, double zoom) {
    const double within = documentReach(zoom);
    PointSnap snap{position, {}};
    snap.caught.x = nearest(position.x(), targets.vertical, within);
    snap.caught.y = nearest(position.y(), targets.horizontal, within);
    if (snap.caught.x)
        snap.position.setX(*snap.caught.x);
    if (snap.caught.y)
        snap.position.setY(*snap.caught.y);
    return snap;
}

BoxSnap box(const QRectF& box, const Targets& targets, double zoom) {
    const double within = documentReach(zoom);
    const AxisSnap x =
        nearestOf({box.left(), box.center().x(), box.right()}, targets.vertical, within);
    const AxisSnap y =
        nearestOf({box.top(), box.center().y(), box.bottom()}, targets.horizontal, within);
    return {QPointF(x.shift, y.shift), {x.line, y.line}};
}

} // namespace snapping
