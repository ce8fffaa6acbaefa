/*
 * Ties toolbox icon names to what their buttons do. installToolCommands stores a function for each
 * name; the document and undo commands call their objects directly, and the others open a framed
 * dialog that stays open while the program goes on. The tool buttons go through openToolSettings,
 * which finds the dialog by the same icon name, so a name has to match in both places. The stored
 * functions refer to the models and the document flows, which must outlive the toolbox commands.
 */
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

#include <QHash>

namespace {

// Opens the dialog in its frame without waiting for it.
template <typename Dialog>
QDialog* openInFrame(AppModels& models, QWidget* parent, QSize size = {450, 450}) {
    auto* frame = new DialogFrame(new Dialog(models.drawingSettings), size, parent);
    // The frame deletes itself when closed, so the returned pointer is good only until then.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    return frame;
}

DrawingToolBox::Command settingsCommand(const char* iconName, AppModels& models, QWidget* parent) {
    // The name is captured as a string of its own, while models is captured by reference and
    // parent as a plain pointer.
    return [name = QString::fromLatin1(iconName), &models, parent] {
        openToolSettings(name, models, parent);
    };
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
        // The canvas size is asked for at each press, not at installation, so it is the current
        // one. A parent that is not a DrawerPage gives an invalid size.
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
    // Each name in this list needs an entry in the openers table; without one its button would
    // open nothing.
    for (const char* tool : {"graphic.svg", "pen.svg", "eraser.svg", "circle.svg", "polygon.svg",
                             "star.svg", "line.svg", "text.svg"})
        toolBox.setCommand(tool, settingsCommand(tool, models, dialogParent));
    toolBox.setCommand("layer_manager.svg", layerManagerCommand(models, dialogParent));
    toolBox.setCommand("ruler.svg", [&models, dialogParent] {
        openFramed(new GuidelinesDialog(models.guidelinesProvider), dialogParent, {450, 450});
    });
    // The colour dialog has no entry in the openers table, so openToolSettings cannot open it by
    // name.
    toolBox.setCommand("color_tool.svg", [&models, dialogParent] {
        openInFrame<ColorPickerDialog>(models, dialogParent, {450, 750});
    });
    toolBox.setCommand("backward.svg", [&models] { models.layerManager.undoDrawStep(); });
    toolBox.setCommand("forward.svg", [&models] { models.layerManager.redoDrawStep(); });
}

QDialog* openToolSettings(const QString& iconName, AppModels& models, QWidget* parent) {
    using Opener = QDialog* (*)(AppModels&, QWidget*, QSize);
    // Built once, at the first call. Each entry is the dialog template made for one type, which
    // gives them all the same signature.
    static const QHash<QString, Opener> openers{
        {"graphic.svg", &openInFrame<ImageEntryDialog>},
        {"pen.svg", &openInFrame<PenPrefDialog>},
        {"eraser.svg", &openInFrame<EraserPrefDialog>},
        {"circle.svg", &openInFrame<RoundShapePrefDialog>},
        {"polygon.svg", &openInFrame<PolygonPrefDialog>},
        {"star.svg", &openInFrame<StarPrefDialog>},
        {"line.svg", &openInFrame<LinePrefDialog>},
        {"text.svg", &openInFrame<TextEntryDialog>},
    };
    const Opener open = openers.value(iconName);
    // An unknown name yields a null opener. The size is passed here because a function pointer
    // does not carry the template's default argument.
    return open ? open(models, parent, {450, 450}) : nullptr;
}
