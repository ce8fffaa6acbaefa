/*
 * Binds one field to a copy of the stroke width and writes that copy to the settings only when
 * "OK" runs updateSettings(). Cancelling therefore leaves the settings as they were.
 */
#include "pen_pref_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "settings/drawing_settings.h"

namespace {

constexpr double fallbackStrokeWidth = 5.0;

} // namespace

PenPrefDialog::PenPrefDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), strokeWidth_(settings.strokeWidth()) {
    DialogForm form(*this, QStringLiteral("Pen settings"), DialogForm::ButtonPlacement::right);
    auto* strokeWidth = form.addField(QStringLiteral("strokeWidthField"),
                                      QStringLiteral("Stroke width"), numberText(strokeWidth_));
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("OK"),
                          [this] { updateSettings(); });

    strokeWidth->bind(strokeWidth_, fallbackStrokeWidth);
}

void PenPrefDialog::updateSettings() {
    settings_.setStrokeWidth(strokeWidth_);
    settings_.setSelectedTool(DrawingTool::pen);
    // Notifies after both setters, so that listeners it reaches see the new width together with
    // the pen.
    settings_.notify();
}
