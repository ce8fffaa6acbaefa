#pragma once

#include "layer_manager.h"
#include "object_frame.h"
#include "selection_handles.h"

#include <QList>

// A drag of one of the selection's grips. While it lasts, copies stand in for the objects in
// their layers' lists, made anew from the objects at every pointer move as the grip asks, so
// that the person sees the result while the objects themselves stay untouched. At its end
// the objects are back in their places and the edit is recorded on them as one action that
// one step undo takes back: a scale (with a move that keeps the anchor where it was) or a turn.
class HandleDrag {
public:
    // Shift keeps the proportions or turns in steps of 15 degrees; Alt scales about the centre.
    struct Modifiers {
        bool shift = false;
        bool alt = false;
    };

    // The objects must lie on the manager's layers; frame is the one the grip belongs to.
    HandleDrag(LayerManager& manager, StepList objects, selection_handles::Handle handle,
               ObjectFrame frame, QPointF press);
    // A drag never finished leaves the objects as they were.
    ~HandleDrag();
    HandleDrag(const HandleDrag&) = delete;
    HandleDrag& operator=(const HandleDrag&) = delete;

    // What shows in the objects' places: the stand-ins once the pointer has moved.
    StepList shown() const;

    // The stand-ins as the grip at pointer makes them.
    void follow(QPointF pointer, Modifiers modifiers);
    // Puts the objects back and records the edit the grip at pointer makes; nothing when it
    // changes nothing.
    void finish(QPointF pointer, Modifiers modifiers);
    // Puts the objects back unchanged.
    void cancel();

private:
    struct Place {
        LayerPtr layer;
        StepPtr object;
        StepPtr standIn;
    };

    void edit(class ObjectEditor& editor, const StepList& objects, QPointF pointer,
              Modifiers modifiers) const;
    void putBack();
    void show(const Place& place, const StepPtr& step);

    LayerManager& manager_;
    QList<Place> places_;
    selection_handles::Handle handle_;
    ObjectFrame frame_;
    QPointF press_;
};
