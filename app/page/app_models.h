#pragma once

#include "file/document_manager.h"
#include "file/document_session.h"
#include "layers/guidelines_provider.h"
#include "layers/layer_manager.h"
#include "platform/preferences.h"
#include "settings/drawing_settings.h"
#include "settings/snap_setting.h"

// The models every page and dialog works on, one each for the whole run. New and Open change
// their content; nothing ever replaces them.
struct AppModels {
    LayerManager layerManager;
    DrawingSettings drawingSettings;
    GuidelinesProvider guidelinesProvider;
    DocumentManager documentManager;
    // Kept between runs, whatever the document.
    SnapSetting snapSetting{preferences::snapsToGuides()};

    // Every change of the drawing is work that a new document, another one or the end of the
    // program must not drop unasked.
    AppModels() {
        QObject::connect(&layerManager, &LayerManager::edited, &drawingSettings,
                         &DrawingSettings::markUnsaved);
        QObject::connect(&snapSetting, &Observable::changed, &snapSetting,
                         [this] { preferences::setSnapsToGuides(snapSetting.isOn()); });
    }
    AppModels(const AppModels&) = delete;
    AppModels& operator=(const AppModels&) = delete;

    document_session::Models session() { return {layerManager, documentManager, drawingSettings}; }
};
