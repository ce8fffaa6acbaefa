#include "object_dialogs.h"

#include "canvas/drawing_area.h"
#include "dialog/dialog_frame.h"
#include "dialog/rotation_dialog.h"
#include "dialog/scale_dialog.h"
#include "dialog/transient_message.h"

namespace object_dialogs {

namespace {

constexpr QSize kDialogSize{450, 450};

// The dialog opens over the window and holds it until it closes; its answer acts on the
// selection as it is then, not as it was when the dialog opened. Closing it, with an answer
// or without, ends the selection; the object going away closes it.
void openModal(QWidget* content, DrawingArea& area) {
    auto* frame = new DialogFrame(content, kDialogSize, area.window());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowModality(Qt::WindowModal);
    area.attachObjectPrompt(frame);
    QObject::connect(frame, &QDialog::finished, &area, &DrawingArea::finishObjectDialog);
    frame->show();
}

} // namespace

void attach(DrawingArea& area) {
    QObject::connect(&area, &DrawingArea::scaleRequested, &area, [&area] {
        openModal(new ScaleDialog([&area](double scaleX, double scaleY, bool) {
                      area.scaleSelectedObject(scaleX, scaleY);
                  }),
                  area);
    });
    QObject::connect(&area, &DrawingArea::rotateRequested, &area, [&area](double rotation) {
        openModal(new RotationDialog(
                      rotation, [&area](double radians) { area.rotateSelectedObject(radians); }),
                  area);
    });
    QObject::connect(&area, &DrawingArea::messageRequested, &area,
                     [&area](const QString& text) { showTransientMessage(&area, text); });
}

} // namespace object_dialogs
