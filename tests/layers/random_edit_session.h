#pragma once

#include "file/document_manager.h"
#include "file/document_session.h"
#include "layers/layer_manager.h"
#include "layers/layer_restore_point.h"
#include "layers/object_selection.h"
#include "settings/drawing_settings.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <random>

namespace testing {

// A drawing edited as the window edits it: each operation is what a press, a drag, a key, a
// menu entry, a button of the layer dialog or a save does, picked at random from a seed so
// that the same seed replays the same edits.
class RandomEditSession {
public:
    static constexpr double kCanvasWidth = 160;
    static constexpr double kCanvasHeight = 120;
    static constexpr char kDocumentName[] = "random";

    // picture names a small picture file that drawn pictures show.
    RandomEditSession(quint64 seed, QString picture);

    // Performs one operation and adds it to the log, named before it starts so that one that
    // throws is still there.
    void performOne();
    // Every operation so far, in words.
    const QStringList& log() const { return log_; }

    LayerManager& layers() { return layers_; }
    document_session::Models models() { return {layers_, documents_, settings_}; }
    // The step edits since the document was last saved or opened: at most that many step
    // undos reach back no further than that point.
    int stepEditsSinceSave() const { return stepEditsSinceSave_; }
    // Whether the operation just performed was a save or an open.
    bool justSaved() const { return justSaved_; }
    bool layerDialogOpen() const { return restorePoint_.has_value(); }
    // The layers as they were when last saved, before any reopening replaced them.
    const QList<LayerPtr>& savedLayers() const { return savedLayers_; }

private:
    struct Operation {
        const char* name;
        int weight;
        bool inLayerDialog;
        QString (RandomEditSession::*perform)();
    };
    static const Operation kOperations[];

    QString draw();
    QString select();
    QString drag();
    QString copy();
    QString scale();
    QString rotate();
    QString remove();
    QString nudge();
    QString restyle();
    QString selectSeveral();
    QString dragGrip();
    QString reorder();
    QString stepUndo();
    QString stepRedo();
    QString openLayerDialog();
    QString save();
    QString reopen();

    QString addLayer();
    QString removeLayer();
    QString moveLayer();
    QString toggleVisibility();
    QString toggleLock();
    QString moveStepToLayer();
    QString selectStep();
    QString historyUndo();
    QString historyRedo();
    QString cancelLayerDialog();
    QString confirmLayerDialog();
    QString movedOnce(bool moved) const;

    const Operation& pickOperation();
    int below(int count);
    double between(double low, double high);
    bool chance(double probability);
    template <typename Value>
    Value oneOf(std::initializer_list<Value> values) {
        return *(values.begin() + below(static_cast<int>(values.size())));
    }
    QPointF anyPoint();
    QPointF pointOn(const DrawStep& step);
    StepPtr anyDrawnObject();
    LayerPtr anyLayer();
    QString chooseSettings();
    StepStyle changedStyle(StepStyle style);
    QString selected() const;
    bool canvasTakesPress(QPointF position) const;
    QString recordEdit(QString description);

    std::mt19937_64 random_;
    QString picture_;
    LayerManager layers_;
    DocumentManager documents_;
    DrawingSettings settings_;
    ObjectSelection selection_{layers_};
    std::optional<LayerRestorePoint> restorePoint_;
    bool wasSavedBeforeDialog_ = true;
    int droppedCommands_ = 0;
    int stepEditsSinceSave_ = 0;
    bool justSaved_ = false;
    QList<LayerPtr> savedLayers_;
    QStringList log_;
};

} // namespace testing
