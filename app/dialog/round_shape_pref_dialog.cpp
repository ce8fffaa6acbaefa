/*
 * Keeps copies of the style, stroke width and radii, and writes them to the settings when "OK"
 * runs updateSettings(). Two switches decide independently which fields are visible, and the
 * circle switch also decides which radii are stored. The single radius and the pair are separate
 * values, so editing one leaves the other alone. The contour dialog works on the shared settings
 * directly.
 */
#include "round_shape_pref_dialog.h"

#include "dialog/contour_settings_dialog.h"
#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "dialog/switch_box.h"
#include "settings/drawing_settings.h"

#include <QPushButton>

// The single radius starts from the horizontal one. With radii 50 and 30 the dialog opens with
// "Circle" off, and switching it on offers 50.
RoundShapePrefDialog::RoundShapePrefDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings),
      filled_(settings.paintingStyle() == PaintingStyle::fill),
      circle_(settings.radiusX() == settings.radiusY()), strokeWidth_(settings.strokeWidth()),
      radius_(settings.radiusX()), radiusX_(settings.radiusX()), radiusY_(settings.radiusY()) {
    DialogForm form(*this, QStringLiteral("Settings round shape"),
                    DialogForm::ButtonPlacement::right);
    auto* filled = form.addSwitch(QStringLiteral("filledSwitch"), QStringLiteral("Filled"));
    filled->setChecked(filled_);
    auto* circle = form.addSwitch(QStringLiteral("circleSwitch"), QStringLiteral("Circle"));
    circle->setChecked(circle_);
    strokeWidthField_ = form.addField(QStringLiteral("strokeWidthField"),
                                      QStringLiteral("Stroke width"), numberText(strokeWidth_));
    radiusField_ =
        form.addField(QStringLiteral("radiusField"), QStringLiteral("Radius"), numberText(radius_));
    radiusXField_ = form.addField(QStringLiteral("radiusXField"), QStringLiteral("RadiusX"),
                                  numberText(radiusX_));
    radiusYField_ = form.addField(QStringLiteral("radiusYField"), QStringLiteral("RadiusY"),
                                  numberText(radiusY_));
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    contourButton_ =
        form.addButton(QStringLiteral("contourButton"), QStringLiteral("Contour Settings"));
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("OK"),
                          [this] { updateSettings(); });
    // Needed once by hand, since both switches were set before their signals are connected below.
    // It touches all the fields and the contour button, so it must follow their creation.
    showSwitchedControls();

    strokeWidthField_->bind(strokeWidth_);
    radiusField_->bind(radius_);
    radiusXField_->bind(radiusX_);
    radiusYField_->bind(radiusY_);
    connect(filled, &SwitchBox::toggled, this, [this](bool on) {
        filled_ = on;
        showSwitchedControls();
    });
    connect(circle, &SwitchBox::toggled, this, [this](bool on) {
        // showSwitchedControls() reads circle_, so the copy changes first. No radius is converted:
        // switching to a circle and back brings the earlier pair up again.
        circle_ = on;
        showSwitchedControls();
    });
    connect(contourButton_, &QPushButton::clicked, this,
            [this] { showContourSettingsDialog(settings_, this); });
}

// Shows either the single radius or the pair, never both; the stroke width and contour button
// depend on filled_ alone.
void RoundShapePrefDialog::showSwitchedControls() {
    strokeWidthField_->setVisible(filled_);
    contourButton_->setVisible(filled_);
    radiusField_->setVisible(circle_);
    radiusXField_->setVisible(!circle_);
    radiusYField_->setVisible(!circle_);
}

void RoundShapePrefDialog::updateSettings() {
    if (filled_) {
        settings_.setPaintingStyle(PaintingStyle::fill);
        // Only a filled shape passes its stroke width on as contour width; otherwise the stored
        // contour width stays as it was.
        settings_.setContourWidth(strokeWidth_);
    } else {
        settings_.setPaintingStyle(PaintingStyle::stroke);
    }
    settings_.setStrokeWidth(strokeWidth_);
    settings_.setSelectedTool(DrawingTool::roundShape);
    // The hidden fields are ignored. With "Circle" on and a radius of 40, both radii become 40
    // whatever the pair holds, so the dialog next opens as a circle.
    settings_.setRadiusX(circle_ ? radius_ : radiusX_);
    settings_.setRadiusY(circle_ ? radius_ : radiusY_);
    // Last, so that listeners it reaches find both radii and the tool already stored.
    settings_.notify();
}
