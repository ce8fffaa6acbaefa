#pragma once

#include "drawing/doc_info.h"
#include "layers/layer_manager.h"

#include <QList>
#include <QString>

// What must hold after any edit of a drawing. Each check returns what is wrong, in words, or
// nothing when all is well.
namespace testing::edit_checks {

// No centre, rotation, width, size, point or path of any step on a layer, in step redo or
// inside another step holds an infinite number or NaN.
QString nonFiniteNumbers(const LayerManager& layers);

// A step lies at most once on the layers, a step that step redo would bring back on none; an
// edit aims at a drawn object, and a deletion at one that no layer holds.
QString misplacedSteps(const LayerManager& layers);

// The document as saved, read back and saved again gives the same text, and the read one
// paints the same pixels as the one saved.
QString roundTrip(const DocumentInfo& info, const QList<LayerPtr>& layers);

// The same through the file just saved under name: the program's own open reads it.
QString reopenedFile(const QString& name, const QList<LayerPtr>& savedLayers);

// Undoing up to count step edits and redoing as many gives the stored form back. The undos
// stop before a scale: truncated integer sizes and a text's mean factor make a scale and its
// reversal not exactly inverse, by design. They also stop before an edit that sets an absolute
// value (a rotation, a style, a text's or a picture's place) on an object another layer edits too.
QString undoThenRedo(LayerManager& layers, int count);

} // namespace testing::edit_checks
