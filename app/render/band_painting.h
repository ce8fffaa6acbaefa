#pragma once

#include "layers/layer.h"

#include <QImage>
#include <QList>
#include <QPointF>

// Paints every layer in order onto image, exactly as one painter going through them would,
// but in horizontal bands on several threads. Each band is clipped to its rows and paints
// only the steps that can reach them and show there: what later opaque fills paint over
// whole is left out. A long stroke is cut into the parts near each row.
// bandCount 0 gives each core at most one band, the busiest band with as little work as can
// be; where bands would save little, as when most steps reach into several of them, one band
// paints all. Any other bandCount gives bands of even height.
void paintInBands(QImage& image, const QList<LayerPtr>& layers, int bandCount = 0);

// Paints steps onto image, whose top-left pixel shows the drawing's point origin, as one
// painter going through them would, and outlines the selected step right after it. The
// image's pixels are the drawing's: it has no scale of its own.
void paintInBands(QImage& image, QPoint origin, const StepList& steps, const StepPtr& selected,
                  int bandCount = 0);

// Paints steps onto image, whose pixel (x, y) shows the drawing's point
// origin + (x, y) / scale, as one painter scaled by scale going through them would, and
// outlines the selected step right after it. The pixels are the image's own, whatever it tells
// of its device. A scale or origin that is no finite number, or a scale of zero or less,
// shows nothing and paints nothing.
void paintInBands(QImage& image, QPointF origin, double scale, const StepList& steps,
                  const StepPtr& selected, int bandCount = 0);
