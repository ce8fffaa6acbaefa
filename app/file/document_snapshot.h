#pragma once

#include "layers/layer.h"

#include <QList>

// A copy of the layers that shares nothing with them: every object and edit is copied, and
// each copied edit refers to the copy of its object. The drawing may go on changing while the
// copy is written elsewhere, on another thread.
namespace document_snapshot {

QList<LayerPtr> of(const QList<LayerPtr>& layers);

} // namespace document_snapshot
