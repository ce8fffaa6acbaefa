#include "tool_commands.h"

#include "app_models.h"
#include "dialog/color_picker_dialog.h"
#include "dialog/dialog_frame.h"
#include "dialog/eraser_pref_dialog.h"
#include "dialog/guidelines_dialog.h"
#include "dialog/image_entry_dialog.h"
#include "dialog/layer_manager_dialog.h"
#include "dialog/line_pref_dialog.h"
#include "dialog/pen_pref_dialog.h"
#include "dialog/polygon_pref_dialog.h"
#include "dialog/round_shape_pref_dialog.h"
#include "dialog/star_pref_dialog.h"
#include "dialog/text_entry_dialog.h"
#include "document_flows.h"
#include "drawer_page.h"
#include "drawing_tool_box.h"

namespace {

// Opens the dialog in its frame without waiting for it, so the press can select its tool.
template <typename Dialog>
void openInFrame(AppModels& models, QWidget* parent, QSize size) {
    auto* frame = new DialogFrame(new Dialog(models.drawingSettings), size, parent);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
}

template <typename Dialog>
DrawingToolBox::Command dialogCommand(AppModels& models, QWidget* parent, QSize size = {450, 450}) {
    return [&models, parent, size] { openInFrame<Dialog>(models, parent, size); };
}

void openFramed(QWidget* content, QWidget* parent, QSize size) {
    auto* frame = new DialogFrame(content, size, parent);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
}

// A layer added when none is left takes the size of the page's canvas. The dialog is modal:
// its Cancel puts back what it found at its opening, which a step undo, a step redo or a save
// made behind it meanwhile would contradict.
DrawingToolBox::Command layerManagerCommand(AppModels& models, QWidget* parent) {
    return [&models, parent] {
        const auto* page = qobject_cast<const DrawerPage*>(parent);
        const QSizeF canvasSize = page != nullptr ? page->canvasSize() : QSizeF();
        auto* frame = new DialogFrame(
            new LayerManagerDialog(models.layerManager, models.drawingSettings, canvasSize),
            {500, 670}, parent);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowModality(Qt::WindowModal);
        frame->show();
    };
}

} // namespace

void installToolCommands(DrawingToolBox& toolBox, AppModels& models, DocumentFlows& documents,
                         QWidget* dialogParent) {
    toolBox.setCommand("new.svg", [&documents] { documents.newDocument(); });
    toolBox.setCommand("open.svg", [&documents] { documents.openDocument(); });
    toolBox.setCommand("save.svg", [&documents] { documents.saveDocument(); });
    toolBox.setCommand("export.svg", [&documents] { documents.exportDrawing(); });
    toolBox.setCommand("graphic.svg", dialogCommand<ImageEntryDialog>(models, dialogParent));
    toolBox.setCommand("layer_manager.svg", layerManagerCommand(models, dialogParent));
    toolBox.setCommand("ruler.svg", [&models, dialogParent] {
        openFramed(new GuidelinesDialog(models.guidelinesProvider), dialogParent, {450, 450});
    });
    toolBox.setCommand("pen.svg", dialogCommand<PenPrefDialog>(models, dialogParent));
    toolBox.setCommand("eraser.svg", dialogCommand<EraserPrefDialog>(models, dialogParent));
    toolBox.setCommand("circle.svg", dialogCommand<RoundShapePrefDialog>(models, dialogParent));
    toolBox.setCommand("polygon.svg", dialogCommand<PolygonPrefDialog>(models, dialogParent));
    toolBox.setCommand("star.svg", dialogCommand<StarPrefDialog>(models, dialogParent));
    toolBox.setCommand("line.svg", dialogCommand<LinePrefDialog>(models, dialogParent));
    toolBox.setCommand("text.svg", dialogCommand<TextEntryDialog>(models, dialogParent));
    toolBox.setCommand("color_tool.svg",
                       dialogCommand<ColorPickerDialog>(models, dialogParent, {450, 750}));
    toolBox.setCommand("backward.svg", [&models] { models.layerManager.undoDrawStep(); });
    toolBox.setCommand("forward.svg", [&models] { models.layerManager.redoDrawStep(); });
}
