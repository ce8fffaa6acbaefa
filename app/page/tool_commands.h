#pragma once

class DrawingToolBox;
struct AppModels;
class QWidget;

// Gives the toolbox buttons their commands: the tool dialogs, step undo and redo.
void installToolCommands(DrawingToolBox& toolBox, AppModels& models, QWidget* dialogParent);
