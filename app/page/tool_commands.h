#pragma once

class DocumentFlows;
class DrawingToolBox;
struct AppModels;
class QDialog;
class QString;
class QWidget;

// Gives the toolbox buttons their commands: the document commands, the layer manager and
// guidelines dialogs, the tool dialogs, step undo and redo.
void installToolCommands(DrawingToolBox& toolBox, AppModels& models, DocumentFlows& documents,
                         QWidget* dialogParent);

// Opens the settings dialog of the tool whose toolbox icon is iconName over parent, without
// waiting for it; nothing for icons without one.
QDialog* openToolSettings(const QString& iconName, AppModels& models, QWidget* parent);
