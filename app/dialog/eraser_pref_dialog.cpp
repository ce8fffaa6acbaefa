/*
 * Edits the eraser width in a copy, strokeWidth_, which reaches the settings when OK runs
 * updateSettings; Cancel just drops it.
 */
#include "eraser_pref_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "settings/drawing_settings.h"

namespace {

// Wide enough to clear what a pen draws in one pass.
constexpr double fallbackEraserWidth = 10.0;

} // namespace

EraserPrefDialog::EraserPrefDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), strokeWidth_(settings.eraserWidth()) {
    DialogForm form(*this, QStringLiteral("Eraser settings"), DialogForm::ButtonPlacement::right);
    auto* strokeWidth = form.addField(QStringLiteral("eraserWidthField"),
                                      QStringLiteral("Eraser width"), numberText(strokeWidth_));
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("OK"),
                          [this] { updateSettings(); });

    // The field already has its text, so strokeWidth_ keeps the width in use until the user edits
    // it; emptying the field then makes it 10.
    strokeWidth->bind(strokeWidth_, fallbackEraserWidth);
}

void EraserPrefDialog::updateSettings() {
    // Width and tool go in before notify, so listeners find both in place.
    settings_.setEraserWidth(strokeWidth_);
    settings_.setSelectedTool(DrawingTool::eraser);
    settings_.notify();
}
