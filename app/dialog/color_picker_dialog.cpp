#include "color_picker_dialog.h"

#include "dialog/color_picker_control.h"
#include "dialog/dialog_form.h"
#include "settings/drawing_settings.h"

ColorPickerDialog::ColorPickerDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), color_(settings.selectedColor()) {
    DialogForm form(*this, QStringLiteral("Choose color"), DialogForm::ButtonPlacement::right);
    auto* picker = new ColorPickerControl(color_);
    picker->setObjectName(QStringLiteral("colorPicker"));
    form.addWidget(picker);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    form.addConfirmButton(QStringLiteral("selectButton"), QStringLiteral("Select"),
                          [this, &settings] {
                              settings.setSelectedColor(color_);
                              settings.notify();
                          });
    connect(picker, &ColorPickerControl::colorChanged, this,
            [this](quint32 color) { color_ = color; });
}
