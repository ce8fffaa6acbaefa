#pragma once

#include "layers/layer.h"

#include <QList>
#include <QPointF>

// Picking a colour off the drawing without rendering all of it: a small tile around the
// position is painted by the steps that can reach it, every layer in order, hidden ones too,
// so that the pixel reads as the whole rendered drawing reads there. Straight ARGB; a pixel nothing
// covers is 0x00000000; a position outside the largest layer picks opaque black.
namespace color_pick {

quint32 colorAt(const QList<LayerPtr>& layers, QPointF position);

} // namespace color_pick
