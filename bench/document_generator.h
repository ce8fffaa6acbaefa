#pragma once

#include "layers/layer.h"

#include <QList>

// A drawing of many mixed objects, as a busy user makes them: ellipses, polygons, stars,
// lines and pen strokes of 50 points, a third of the shapes filled with a contour, and one
// move, scale or rotate for every hundred objects.
QList<LayerPtr> generateDrawing(int objectCount);
// The same, made once per size for the whole run: benchmarks that only read it share it.
const QList<LayerPtr>& sharedDrawing(int objectCount);

// One pen stroke of pointCount points sweeping the page.
QList<LayerPtr> generateLongStroke(int pointCount);
