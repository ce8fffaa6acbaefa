/*
 * Draws the selection in screen coordinates: first each object's outline, then the shared frame
 * with its grips, then the rubber band, later parts covering earlier ones. Points are mapped
 * through the view before drawing instead of scaling the painter, so pen widths and grip sizes
 * stay the same at every zoom.
 */
#include "selection_overlay.h"

#include "layers/selection_handles.h"

#include <QPainter>

namespace {

using selection_handles::Handle;

// The look of a selected object: a light veil and a grey edge.
const QColor kVeil = QColor::fromRgba(0x80EEEEEE);
const QColor kEdge = QColor::fromRgba(0xB3BDBDBD);
constexpr double kEdgeWidth = 2;
// The grips and the shared frame stand out against any drawing.
const QColor kGripEdge(0x30, 0x60, 0xC0);
const QColor kBandFill(0x30, 0x60, 0xC0, 0x30);

QPolygonF onScreen(const QPolygonF& document, const ViewTransform& view) {
    QPolygonF screen;
    screen.reserve(document.size());
    for (QPointF point : document)
        screen.append(view.toScreen(point));
    return screen;
}

// Expects a painter that works in screen pixels and leaves its pen and brush changed; paint() sets
// its own for the band and restores the rest at the end.
void paintGrips(QPainter& painter, const ObjectFrame& frame, const ViewTransform& view) {
    const double zoom = view.zoom();
    painter.setPen(QPen(kGripEdge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(onScreen(frame.outline(), view));
    const QPointF top = view.toScreen(selection_handles::positionOf(Handle::top, frame, zoom));
    const QPointF turn = view.toScreen(selection_handles::positionOf(Handle::turn, frame, zoom));
    // Drawn before the grips, so their white filling covers whatever part of the line runs beneath
    // them.
    painter.drawLine(top, turn);
    painter.setBrush(Qt::white);
    const double half = selection_handles::kGripSize / 2;
    for (Handle handle : selection_handles::kAll) {
        const QPointF at = view.toScreen(selection_handles::positionOf(handle, frame, zoom));
        // Shifting by half the size centres the grip on its handle's position.
        const QRectF grip(at - QPointF(half, half), QSizeF(2 * half, 2 * half));
        if (handle == Handle::turn)
            painter.drawEllipse(grip);
        else
            painter.drawRect(grip);
    }
}

} // namespace

void SelectionOverlay::paint(QPainter& painter, const ViewTransform& view) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPolygonF& outline : outlines) {
        const QPolygonF screen = onScreen(outline, view);
        // The pen straddles the outline, one pixel to either side, and the miter join keeps the
        // corners sharp.
        painter.setPen(QPen(kEdge, kEdgeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // The veil is about half opaque, so the drawing shows through and overlapping objects look
        // more strongly veiled.
        painter.setBrush(kVeil);
        painter.drawPolygon(screen);
    }
    if (frame)
        paintGrips(painter, *frame, view);
    if (band) {
        painter.setPen(QPen(kGripEdge, 1, Qt::DashLine));
        painter.setBrush(kBandFill);
        painter.drawRect(view.toScreen(*band));
    }
    painter.restore();
}
