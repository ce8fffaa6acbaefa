#pragma once

#include "drawing/step_style.h"

#include <QtGlobal>

#include <functional>

class DrawingArea;

// What the canvas asks the page for: the scale and rotation dialogs of the selected object,
// whose answers go back to the canvas, the text dialog that corrects a text, and its short
// messages over the window.
namespace object_dialogs {

void attach(DrawingArea& area);

// Where a colour chosen for the selected objects goes in each one's look.
using ColorField = std::function<void(StepStyle& style, quint32 color)>;

// The colour dialog over the canvas's window, starting at start: "Select" gives each selected
// object the colour through field, as one action; "Cancel" changes nothing. Either way the
// canvas has the keys afterwards.
void chooseSelectionColor(DrawingArea& area, quint32 start, ColorField field);

} // namespace object_dialogs
