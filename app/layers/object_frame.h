#pragma once

#include "layer.h"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

// A box around what an object draws that turns with it: the box lies in the object's own
// unturned axes, and angle turns it about pivot into the document. It holds every painted
// pixel: a thick outline, a star's tips, each line of a text.
struct ObjectFrame {
    QRectF box;
    double angle = 0;
    QPointF pivot;

    // From the box's axes into the document, and back.
    QTransform toDocument() const;
    QPointF toDocument(QPointF local) const { return toDocument().map(local); }
    QPointF toLocal(QPointF document) const;

    // The box's corners in the document, clockwise from the top left.
    QPolygonF outline() const { return toDocument().map(QPolygonF(box)); }
    // The document's upright rectangle around the outline.
    QRectF bounds() const { return outline().boundingRect(); }
    QPointF center() const { return toDocument(box.center()); }
};

namespace object_frame {

ObjectFrame of(const DrawStep& object);

// One object's own frame; for several, the upright box around all their outlines.
ObjectFrame around(const StepList& objects);
ObjectFrame around(const QList<ObjectFrame>& frames);

} // namespace object_frame
