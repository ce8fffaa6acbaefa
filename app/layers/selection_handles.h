#pragma once

#include "object_frame.h"

#include <QList>
#include <QPointF>

#include <optional>

// The grips around a selection: eight on its frame that resize it and one above it that turns
// it, and what dragging one of them asks for. Sizes are on the screen, whatever the zoom.
namespace selection_handles {

enum class Handle { topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left, turn };

// A grip's width on the screen, how far above the frame the turning grip lies, and how near a
// press must come to a grip to take it.
inline constexpr double kGripSize = 8;
inline constexpr double kTurnDistance = 24;
inline constexpr double kGripReach = 6;

inline constexpr Handle kAll[] = {Handle::topLeft,    Handle::top,         Handle::topRight,
                                  Handle::right,      Handle::bottomRight, Handle::bottom,
                                  Handle::bottomLeft, Handle::left,        Handle::turn};

// Where the grip lies in the document for a frame shown at zoom.
QPointF positionOf(Handle handle, const ObjectFrame& frame, double zoom);

// The grip a press at position takes, the turning grip first; none beyond kGripReach.
std::optional<Handle> handleAt(const ObjectFrame& frame, QPointF position, double zoom);

// How a resizing drag is held: proportional keeps the frame's proportions, fromCenter scales
// about the frame's centre instead of the opposite corner or edge.
struct ScaleModifiers {
    bool proportional = false;
    bool fromCenter = false;
};

// Factors along the frame's own axes, and the point in the document that stays where it is.
struct Scaling {
    double sx = 1;
    double sy = 1;
    QPointF anchor;
};

// What dragging a resizing grip of frame from press to pointer asks for. The frame never turns
// inside out and keeps at least a document unit each way it had one.
Scaling scalingFor(Handle handle, const ObjectFrame& frame, QPointF press, QPointF pointer,
                   ScaleModifiers modifiers);

// The angle in radians that dragging the turning grip from press to pointer turns the frame
// by, about its centre.
double turnFor(const ObjectFrame& frame, QPointF press, QPointF pointer);

// The nearest multiple of step (radians).
double snapped(double angle, double step);

} // namespace selection_handles
