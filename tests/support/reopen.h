#pragma once

#include "drawing/doc_info.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "file/document_writer.h"
#include "layers/layer_manager.h"

namespace testing {

// Saves the layers as a document's text and opens it again into manager, as a restart does:
// what the step undo can take back afterwards is only what the document keeps.
inline void saveAndReopen(LayerManager& manager) {
    const QByteArray text = document_writer::documentText(initialDocumentInfo(), manager.layers());
    const auto loaded = document_rebuild::load(DocumentParser::parseText(text));
    manager.clearLayers();
    manager.forgetUndoHistory();
    for (const LayerPtr& layer : loaded.layers)
        manager.addLayer(layer);
}

} // namespace testing
