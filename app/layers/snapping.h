#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where positions snap: to the guidelines and to the page's edges and centre lines, whichever
// lies nearest within a reach measured on the screen, in x and y separately. Everything here
// is in document coordinates; the zoom turns the screen reach into document units.
namespace snapping {

// How near, in screen pixels, a position must come to a line to land on it.
constexpr double reach = 8;

// The lines positions can land on: vertical ones by their x, horizontal ones by their y.
struct Targets {
    QList<double> vertical;
    QList<double> horizontal;
};

// The guidelines as they are, and the page's edges and centre lines. An empty page adds none.
Targets targets(const QList<int>& verticalGuides, const QList<int>& horizontalGuides, QSizeF page);

// The lines that hold a snapped position, by their x and y; empty along an axis that is free.
struct Caught {
    std::optional<double> x;
    std::optional<double> y;

    bool operator==(const Caught&) const = default;
};

// The line nearest to value within reach document units; none when there is none, or when
// value is no number.
std::optional<double> nearest(double value, const QList<double>& lines, double reach);

struct PointSnap {
    QPointF position;
    Caught caught;
};

// The position moved onto the nearest line along each axis; exactly the line's coordinate.
PointSnap point(QPointF position, const Targets& targets, double zoom);

struct BoxSnap {
    // What to add to the box's position so that its caught edge or centre lies on the line.
    QPointF offset;
    Caught caught;
};

// The box's left edge, centre or right edge onto the nearest vertical line, and its top, centre
// or bottom onto the nearest horizontal one, whichever of them lies nearest to a line.
BoxSnap box(const QRectF& box, const Targets& targets, double zoom);

} // namespace snapping
