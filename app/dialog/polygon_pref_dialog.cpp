/*
 * Holds copies of the polygon values while the user edits them and writes them to the settings in
 * one go when "OK" runs updateSettings(). The "Filled?" switch updates its copy and the visibility
 * of the controls that depend on it. The contour dialog is the exception: it is given the shared
 * settings directly, not the copies.
 */
#include "polygon_pref_dialog.h"

#include "dialog/contour_settings_dialog.h"
#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "dialog/switch_box.h"
#include "settings/drawing_settings.h"

#include <QPushButton>

// Any painting style other than fill opens the dialog with "Filled?" off.
PolygonPrefDialog::PolygonPrefDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), sides_(settings.numberOfSides()),
      filled_(settings.paintingStyle() == PaintingStyle::fill), width_(settings.polygonWidth()),
      height_(settings.polygonHeight()), strokeWidth_(settings.strokeWidth()) {
    DialogForm form(*this, QStringLiteral("Polygon Settings"), DialogForm::ButtonPlacement::right);
    auto* sides = form.addField(QStringLiteral("sidesField"), QStringLiteral("Number of Sides"),
                                numberText(sides_));
    auto* filled = form.addSwitch(QStringLiteral("filledSwitch"), QStringLiteral("Filled?"));
    filled->setChecked(filled_);
    auto* width =
        form.addField(QStringLiteral("widthField"), QStringLiteral("Width"), numberText(width_));
    auto* height =
        form.addField(QStringLiteral("heightField"), QStringLiteral("Height"), numberText(height_));
    strokeWidthField_ = form.addField(QStringLiteral("strokeWidthField"),
                                      QStringLiteral("Stroke Width"), numberText(strokeWidth_));
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    contourButton_ =
        form.addButton(QStringLiteral("contourButton"), QStringLiteral("Contour Settings"));
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("OK"),
                          [this] { updateSettings(); });
    // Sets the initial visibility by hand, because the switch was set before its toggled signal is
    // connected below. Both strokeWidthField_ and contourButton_ must have been created by now.
    showFilledControls();

    sides->bind(sides_);
    width->bind(width_);
    height->bind(height_);
    strokeWidthField_->bind(strokeWidth_);
    connect(filled, &SwitchBox::toggled, this, [this](bool on) {
        // The copy has to change first, as showFilledControls() reads filled_ and not the switch.
        filled_ = on;
        showFilledControls();
    });
    connect(contourButton_, &QPushButton::clicked, this,
            [this] { showContourSettingsDialog(settings_, this); });
}

// Hiding the field leaves strokeWidth_ alone, so a width typed while filled is still there after
// switching off and on again.
void PolygonPrefDialog::showFilledControls() {
    strokeWidthField_->setVisible(filled_);
    contourButton_->setVisible(filled_);
}

void PolygonPrefDialog::updateSettings() {
    // A filled polygon uses the stroke width as its contour width as well: 3.0 is stored in both.
    // Unfilled, the contour width in the settings keeps its previous value.
    if (filled_) {
        settings_.setPaintingStyle(PaintingStyle::fill);
        settings_.setContourWidth(strokeWidth_);
    } else {
        settings_.setPaintingStyle(PaintingStyle::stroke);
    }
    settings_.setStrokeWidth(strokeWidth_);
    settings_.setNumberOfSides(sides_);
    settings_.setPolygonWidth(width_);
    settings_.setPolygonHeight(height_);
    settings_.setSelectedTool(DrawingTool::polygon);
    // Follows all the setters, so that listeners it reaches see the complete polygon.
    settings_.notify();
}
