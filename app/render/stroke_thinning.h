#pragma once

#include <QPainterPath>
#include <QPolygonF>

// How far a thinned run may stray from the points it drops, in pixels: far below what
// smoothing shows, and enough to leave about one point in ten of a hand-drawn scribble.
inline constexpr double thinningTolerance = 0.02;

// Whether path is one open run of straight segments between finite points.
bool isPolyline(const QPainterPath& path);

// The points of an open run of straight segments, without those that lie within tolerance of
// the segment replacing them; the first and last points stay. A path that is not such a run
// gives no points.
QPolygonF thinnedPolyline(const QPainterPath& path, double tolerance = thinningTolerance);
