#pragma once

class DocumentFlows;
class DrawingToolBox;
struct AppModels;
class QWidget;

// Gives the toolbox buttons their commands: the document commands, the layer manager and
// guidelines dialogs, the tool dialogs, step undo and redo.
void installToolCommands(DrawingToolBox& toolBox, AppModels& models, DocumentFlows& documents,
                         QWidget* dialogParent);
