#pragma once

#include "drawing/step.h"
#include "paint.h"

#include <QPolygonF>
#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;

// A pen or eraser stroke with thousands of points, drawn as one open run of straight
// segments. Such a stroke is painted from a thinned copy of its points, cut into small tiles:
// the toolkit's smoothing walks the edges already met in a pixel row for every new one, so
// narrow tiles of a dense stroke are far cheaper than one outline across the picture. A stroke
// no wider than a pixel is drawn as a line, which costs nothing of the kind; as the toolkit
// fades a thinner one with another rounding under a clip, such a stroke is cut only where the
// canvas is moved by whole units alone, as painting it where the canvas shows it cuts it.
bool isLongStroke(const DrawStep& step);

// A long stroke prepared for painting.
class LongStroke {
public:
    explicit LongStroke(const DrawStep& step);

    // Paints the stroke within area, as the whole thinned stroke paints it there. The area is
    // in whole units of the coordinates that canvas's world transform maps the drawing to (a
    // picture's pixels, or its logical pixels where it has several to one); the transform may
    // scale and move but not turn. The canvas is prepared and keeps its state.
    void paint(QPainter& canvas, const QRect& area) const;

    // Paints the stroke where canvas can show it.
    void paint(QPainter& canvas) const;

private:
    void paintWhole(QPainter& canvas) const;
    std::vector<QPainterPath> tilesOf(const QRect& area, const QTransform& world) const;

    Paint paint_;
    QPolygonF points_;
    // How far each segment, from the point before it to its own, can colour a pixel.
    std::vector<float> reaches_;
    // A stroke ending where it began is joined there, not capped, so it is painted whole.
    bool cuttable_ = false;
};
