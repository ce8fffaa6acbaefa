/*
 * Edits copies of the three line values taken when the dialog is built, each bound to its own
 * field. The shared settings stay untouched until "OK" runs updateSettings(), so cancelling has
 * nothing to restore.
 */
#include "line_pref_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "settings/drawing_settings.h"

namespace {

// These are handed to bind() along with the fields. They are fixed numbers, independent of the
// values the dialog opened with.
constexpr qint64 fallbackLength = 100;
constexpr double fallbackDegree = 0.0;
constexpr double fallbackStrokeWidth = 5.0;

} // namespace

LinePrefDialog::LinePrefDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), length_(settings.lineLength()),
      degree_(settings.lineAngle()), strokeWidth_(settings.strokeWidth()) {
    DialogForm form(*this, QStringLiteral("Line Settings"), DialogForm::ButtonPlacement::right);
    auto* length =
        form.addField(QStringLiteral("lengthField"), QStringLiteral("Length"), numberText(length_));
    auto* degree =
        form.addField(QStringLiteral("degreeField"), QStringLiteral("Degree"), numberText(degree_));
    auto* strokeWidth = form.addField(QStringLiteral("strokeWidthField"),
                                      QStringLiteral("Strokewidth"), numberText(strokeWidth_));
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("OK"),
                          [this] { updateSettings(); });

    // Each field already shows its copy's text from addField(), so binding starts with text and
    // value in agreement.
    length->bind(length_, fallbackLength);
    degree->bind(degree_, fallbackDegree);
    strokeWidth->bind(strokeWidth_, fallbackStrokeWidth);
}

void LinePrefDialog::updateSettings() {
    settings_.setLineLength(length_);
    settings_.setLineAngle(degree_);
    settings_.setStrokeWidth(strokeWidth_);
    settings_.setSelectedTool(DrawingTool::line);
    // Comes last, so that listeners it reaches find the lengths, width and tool already stored.
    settings_.notify();
}
