#pragma once

#include "canvas/view_transform.h"
#include "layers/object_frame.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>

#include <optional>

class QPainter;

// What the canvas shows of the selection over every layer, at the same size on the screen at
// every zoom: each selected object's frame, the grips of the frame they share, and the rubber
// band a drag on empty canvas draws.
struct SelectionOverlay {
    // The selected objects' frames in the document.
    QList<QPolygonF> outlines;
    // The frame the grips sit on; none without a selection.
    std::optional<ObjectFrame> frame;
    // The rubber band in the document while it is drawn.
    std::optional<QRectF> band;

    void paint(QPainter& painter, const ViewTransform& view) const;
};
