#pragma once

#include "canvas/view_transform.h"
#include "layers/layer.h"

#include <QImage>
#include <QRect>

class QPainter;

// What one layer shows on screen, kept as a picture so that a pointer move repaints only the
// step being drawn over the picture of everything before it, however full the layer is. The
// picture holds the part of the layer inside a window chosen by the caller, painted at one
// zoom, so that a layer of any size costs no more than that window. Windows are in zoomed
// pixels: document positions times the zoom, which the screen shows shifted by whole pixels.
class LayerSurface {
public:
    explicit LayerSurface(LayerPtr layer) : layer_(std::move(layer)) {}

    const LayerPtr& layer() const { return layer_; }
    // The zoom the picture was painted at, and the part of the layer it holds.
    double zoom() const { return zoom_; }
    const QRect& window() const { return window_; }

    // The layer's extent at zoom in whole zoomed pixels, at most what a widget can span.
    QRect layerRect(double zoom) const;
    // Whether the picture is painted at zoom and holds every pixel of the layer inside area.
    bool covers(const QRect& area, double zoom) const;

    // Paints every step into a picture of the layer inside window at zoom, except live, when
    // live is the layer's last step, and the lifted steps that the layer holds: those are
    // painted over the picture at every repaint while they change. The selection is the
    // canvas's to show, over every layer.
    void rebuild(const StepPtr& live, const StepList& lifted, double zoom, qreal devicePixelRatio,
                 const QRect& window);

    // Other steps took the lifted steps' places in the layer's list: objects dragged by a grip
    // are shown by copies made anew at every move. Their picture stays as it is.
    void replaceLifted(const StepList& lifted);

    // Moves the picture's window at the same zoom: what the old window held is kept, and only
    // what it did not is painted.
    void moveWindow(const QRect& window);

    // Widens the window on one side by at most strip towards target, as far as the layer
    // reaches; whether there was anything to widen.
    bool growToward(const QRect& target, int strip);

    // Another step took the live step's place as the layer's last step: a shape that a drag
    // sizes is made anew at every move.
    void replaceLive(const StepPtr& step);

    // Adds the finished live step to the picture.
    void bake(const StepPtr& step);

    // Draws the part of the layer inside dirty (screen pixels) as view shows it, as far as the
    // picture holds it. A picture painted at another zoom stands in, scaled, until it is
    // painted anew.
    void paint(QPainter& painter, const ViewTransform& view, const QRect& dirty) const;

private:
    StepList settledSteps() const;
    void paintStandIn(QPainter& painter, const ViewTransform& view, const QRect& dirty) const;
    void paintWithLiveSteps(QPainter& painter, QPoint offset, const QRect& area) const;

    LayerPtr layer_;
    QImage picture_;
    QRect window_;
    double zoom_ = 1;
    StepPtr live_;
    // Steps painted over the picture rather than into it, in the layer's order: objects being
    // dragged, which would otherwise have the whole layer painted anew at every move.
    StepList lifted_;
};
