#pragma once

class DrawingArea;

// What the canvas asks the page for: the scale and rotation dialogs of the selected object,
// whose answers go back to the canvas, and its short messages over the window.
namespace object_dialogs {

void attach(DrawingArea& area);

} // namespace object_dialogs
