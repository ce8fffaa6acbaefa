#include "object_dialogs.h"

#include "canvas/drawing_area.h"
#include "dialog/color_picker_dialog.h"
#include "dialog/dialog_frame.h"
#include "dialog/rotation_dialog.h"
#include "dialog/scale_dialog.h"
#include "dialog/text_entry_dialog.h"
#include "dialog/transient_message.h"

#include <QPointer>

namespace object_dialogs {

namespace {

constexpr QSize kDialogSize{450, 450};
constexpr QSize kColorDialogSize{450, 750};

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

// Opened without holding the window, as the tools' dialogs are: the press that asked for it
// may not have been released yet. A press on the window closes it without an answer; either
// way the canvas takes the keys back.
void openOver(QWidget* content, QSize size, DrawingArea& area) {
    auto* frame = new DialogFrame(content, size, area.window());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(frame, &QDialog::finished, &area, [&area] { area.setFocus(); });
    frame->show();
}

// "Ok" corrects the text, its font and its size as one step; an answer for a text that has
// gone meanwhile changes nothing.
void editText(DrawingArea& area, const StepPtr& text) {
    const std::optional<TextStyle> start = step_style::of(*text).text;
    if (!start)
        return;
    const auto correct = [area = QPointer<DrawingArea>(&area), text](const TextStyle& entered) {
        if (!area)
            return;
        area->restyleObject(text, [&entered](StepStyle& style) {
            if (!style.text)
                return;
            style.text->text = entered.text;
            style.text->fontFamily = entered.fontFamily;
            style.text->fontSize = entered.fontSize;
        });
    };
    openOver(new TextEntryDialog(*start, correct), kDialogSize, area);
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
    QObject::connect(&area, &DrawingArea::textEditRequested, &area,
                     [&area](const StepPtr& text) { editText(area, text); });
    QObject::connect(&area, &DrawingArea::messageRequested, &area,
                     [&area](const QString& text) { showTransientMessage(&area, text); });
}

void chooseSelectionColor(DrawingArea& area, quint32 start, ColorField field) {
    const auto select = [area = QPointer<DrawingArea>(&area),
                         field = std::move(field)](quint32 color) {
        if (area)
            area->restyleSelection([&field, color](StepStyle& style) { field(style, color); });
    };
    openOver(new ColorPickerDialog(start, select), kColorDialogSize, area);
}

} // namespace object_dialogs
