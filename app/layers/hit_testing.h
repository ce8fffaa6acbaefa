#pragma once

#include "layer.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// Which objects lie under a canvas position. Positions are canvas coordinates, as the
// drawing area hands them over; nothing here knows about widgets or events.
namespace hit_testing {

// A line is hit within this distance or less, a pen stroke closer than this to a point. The
// distance is meant on the screen: the canvas hands over its document length at the zoom shown.
constexpr double grabDistance = 10.0;

// Whether p lies within reach of the segment from a to b. A press far beyond a line's end
// does not take it, so that a rubber band can begin anywhere beside it. A segment between two
// equal points is never near.
bool isPointNearLine(QPointF p, QPointF a, QPointF b, double reach = grabDistance);

// A rectangle (edges included) outside which the step cannot be hit, so that most steps are
// passed over cheaply; none where the step's rule has no bounded area (a line) or costs no
// more than the rectangle would (a text is rejected by its corner before it is laid out).
std::optional<QRectF> hitBounds(const DrawStep& step, double reach = grabDistance);

// The step's own hit rule. Rotation counts for lines, polygons and stars, whose geometry
// carries it; ellipses, pens, texts and pictures are hit where they lie unrotated, an eraser
// inside the area its stroke encloses. Edit steps are never hit.
bool isPointInStep(QPointF p, const DrawStep& step, double reach = grabDistance);

// Every step under p, layer after layer from the first, each layer's steps in list order:
// bottom to top. Locked layers count too; hidden ones do not, as nobody can see what a press
// on them would take.
StepList findAllStepsAtPosition(QPointF p, const QList<LayerPtr>& layers,
                                double reach = grabDistance);

// Repeated presses step through the objects under the pointer: each press takes the hit
// after the one the previous press took, wrapping around. The count lives as long as the
// cycle and is never reset, so the first press on two objects takes the upper one.
class SelectionCycle {
public:
    // The hit this press selects, or nothing when there is none.
    StepPtr next(const StepList& hits);
    // The hit after current, from which the next press goes on; the first hit when current is
    // none of them, nothing when there is none.
    StepPtr after(const StepList& hits, const StepPtr& current);

private:
    qsizetype index_ = 0;
};

} // namespace hit_testing
