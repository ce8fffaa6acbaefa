#pragma once

#include "canvas/guidelines_provider.h"
#include "canvas/layer_manager.h"
#include "file/document_manager.h"
#include "settings/drawing_settings.h"

// The four models every page and dialog works on, one each for the whole run. New and Open
// change their content; nothing ever replaces them.
struct AppModels {
    LayerManager layerManager;
    DrawingSettings drawingSettings;
    GuidelinesProvider guidelinesProvider;
    DocumentManager documentManager;
};
