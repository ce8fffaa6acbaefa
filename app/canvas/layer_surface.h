#pragma once

#include "layer.h"

#include <QImage>
#include <QRect>

class QPainter;

// What one layer shows on screen, kept as a picture so that a pointer move repaints only the
// step being drawn over the picture of everything before it, however full the layer is.
class LayerSurface {
public:
    explicit LayerSurface(LayerPtr layer) : layer_(std::move(layer)) {}

    const LayerPtr& layer() const { return layer_; }

    // Paints every step into the picture except live, when live is the layer's last step:
    // that one is painted over the picture at every repaint while it changes.
    void rebuild(const StepPtr& live, const StepPtr& selected, qreal devicePixelRatio);

    // Adds the finished live step to the picture.
    void bake(const StepPtr& step);

    // Draws the part of the layer inside dirty (canvas coordinates) at origin.
    void paint(QPainter& painter, QPoint origin, const QRect& dirty) const;

private:
    LayerPtr layer_;
    QImage picture_;
    StepPtr live_;
};
