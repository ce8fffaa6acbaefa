#pragma once

#include "layers/layer.h"

#include <QList>
#include <QRectF>

class QPainter;

// Paints every step of layers, in order, on a canvas that keeps vectors (a PDF page) so that
// it shows what renderLayers' picture shows, without turning anything into pixels. An eraser
// does not paint: what it covers is cut out of every step painted before it, in its layer and
// in the layers beneath, by clipping each of those steps to the outside of the later erasers
// that reach it. area holds what the canvas shows of the drawing; nothing outside it shows.
void paintAsVectors(QPainter& canvas, const QList<LayerPtr>& layers, const QRectF& area);
