#include "contour_settings_dialog.h"

#include "dialog/color_picker_control.h"
#include "dialog/dialog_form.h"
#include "dialog/dialog_frame.h"
#include "settings/drawing_settings.h"

#include <QPushButton>

namespace {

constexpr QSize frameSize{450, 450};

} // namespace

ContourSettingsDialog::ContourSettingsDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings),
      picker_(new ColorPickerControl(settings.contourColor())) {
    DialogForm form(*this, QStringLiteral("Contour Settings"),
                    DialogForm::ButtonPlacement::atBothEnds);
    picker_->setObjectName(QStringLiteral("colorPicker"));
    form.addWidget(picker_);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    form.addCloseButton(QStringLiteral("applyButton"), QStringLiteral("Apply"))->setDefault(true);
    connect(picker_, &ColorPickerControl::colorChanged, this,
            [&settings](quint32 color) { settings.updateContourColor(color); });
}

void ContourSettingsDialog::showEvent(QShowEvent*) {
    picker_->setColor(settings_.contourColor());
}

// The frame is kept, hidden, between openings and goes with the shape dialog: deleting a
// popup frame while the shape dialog's own frame is open closes that one as well.
void showContourSettingsDialog(DrawingSettings& settings, QWidget* parent) {
    const QString name = QStringLiteral("contourSettingsFrame");
    auto* frame = parent->findChild<DialogFrame*>(name, Qt::FindDirectChildrenOnly);
    if (frame == nullptr) {
        frame = new DialogFrame(new ContourSettingsDialog(settings), frameSize, parent);
        frame->setObjectName(name);
    }
    frame->show();
}
