#pragma once

#include "layers/layer.h"

#include <QImage>
#include <QRect>

class QPainter;

// What one layer shows on screen, kept as a picture so that a pointer move repaints only the
// step being drawn over the picture of everything before it, however full the layer is. The
// picture holds the part of the layer inside a window chosen by the caller, so that a layer of
// any size costs no more than that window.
class LayerSurface {
public:
    explicit LayerSurface(LayerPtr layer) : layer_(std::move(layer)) {}

    const LayerPtr& layer() const { return layer_; }

    // The layer's extent in whole pixels, canvas coordinates, at most what a widget can span.
    QRect layerRect() const;
    // Whether the picture holds every pixel of the layer inside area (canvas coordinates).
    bool covers(const QRect& area) const;

    // Paints every step into a picture of the layer inside window (canvas coordinates), except
    // live, when live is the layer's last step: that one is painted over the picture at every
    // repaint while it changes.
    void rebuild(const StepPtr& live, const StepPtr& selected, qreal devicePixelRatio,
                 const QRect& window);

    // Adds the finished live step to the picture.
    void bake(const StepPtr& step);

    // Draws the part of the layer inside dirty (canvas coordinates) at origin, as far as the
    // picture holds it.
    void paint(QPainter& painter, QPoint origin, const QRect& dirty) const;

private:
    LayerPtr layer_;
    QImage picture_;
    QRect window_;
    StepPtr live_;
};
