/*
 * Copies the star's settings into members, binds the form's fields to these copies, and writes
 * them back only when Ok runs updateSettings(), so Cancel drops the edits. The contour dialog is
 * handed the settings object itself instead of the copies. The stroke width field and the contour
 * button show only while the star is filled.
 */
#include "star_pref_dialog.h"

#include "dialog/contour_settings_dialog.h"
#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "dialog/switch_box.h"
#include "settings/drawing_settings.h"

#include <QPushButton>

namespace {

constexpr qint64 fallbackSpikes = 5;

} // namespace

StarPrefDialog::StarPrefDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), spikes_(settings.numberOfSides()),
      innerRadius_(settings.starInnerRadius()), outerRadius_(settings.starOuterRadius()),
      strokeWidth_(settings.strokeWidth()),
      filled_(settings.paintingStyle() == PaintingStyle::fill) {
    DialogForm form(*this, QStringLiteral("Star settings"), DialogForm::ButtonPlacement::right);
    auto* spikes = form.addField(QStringLiteral("spikesField"), QStringLiteral("Number of spikes"),
                                 numberText(spikes_));
    auto* inner = form.addField(QStringLiteral("innerRadiusField"), QStringLiteral("Inner radius"),
                                numberText(innerRadius_));
    auto* outer = form.addField(QStringLiteral("outerRadiusField"), QStringLiteral("Outer radius"),
                                numberText(outerRadius_));
    strokeWidthField_ = form.addField(QStringLiteral("strokeWidthField"),
                                      QStringLiteral("Stroke width"), numberText(strokeWidth_));
    auto* filled = form.addSwitch(QStringLiteral("filledSwitch"), QStringLiteral("Filled"));
    filled->setChecked(filled_);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    contourButton_ =
        form.addButton(QStringLiteral("contourButton"), QStringLiteral("Contour Settings"));
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("Ok"),
                          [this] { updateSettings(); });
    // The switch got its state before its handler was connected, so the first visibility is set by
    // hand. The stroke width field and the contour button must both exist by now.
    showFilledControls();

    spikes->bind(spikes_, fallbackSpikes);
    inner->bind(innerRadius_);
    outer->bind(outerRadius_);
    strokeWidthField_->bind(strokeWidth_);
    connect(filled, &SwitchBox::toggled, this, [this](bool on) {
        filled_ = on;
        showFilledControls();
    });
    connect(contourButton_, &QPushButton::clicked, this,
            [this] { showContourSettingsDialog(settings_, this); });
}

void StarPrefDialog::showFilledControls() {
    strokeWidthField_->setVisible(filled_);
    contourButton_->setVisible(filled_);
}

// A filled star uses the one entered width for both its contour and its stroke. For an outline
// star the entry is dropped: typing 8 and then switching "Filled" off leaves the stored widths as
// they were.
void StarPrefDialog::updateSettings() {
    if (filled_) {
        settings_.setPaintingStyle(PaintingStyle::fill);
        settings_.setContourWidth(strokeWidth_);
        settings_.setStrokeWidth(strokeWidth_);
    } else {
        settings_.setPaintingStyle(PaintingStyle::stroke);
    }
    settings_.setStarInnerRadius(innerRadius_);
    settings_.setStarOuterRadius(outerRadius_);
    settings_.setNumberOfSides(spikes_);
    // Ok selects the star tool even when no field was changed.
    settings_.setSelectedTool(DrawingTool::star);
    // Comes after all the setters, so that listeners told here find the complete set of values.
    settings_.notify();
}
