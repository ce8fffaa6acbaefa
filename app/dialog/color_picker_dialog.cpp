/*
 * Builds a form around a colour picker, copies each reported change into color_, and passes that
 * copy to a callback when the confirm button is pressed.
 */
#include "color_picker_dialog.h"

#include "dialog/color_picker_control.h"
#include "dialog/dialog_form.h"
#include "settings/drawing_settings.h"

ColorPickerDialog::ColorPickerDialog(quint32 start, Select select, QWidget* parent)
    : QWidget(parent), color_(start) {
    DialogForm form(*this, QStringLiteral("Choose color"), DialogForm::ButtonPlacement::right);
    auto* picker = new ColorPickerControl(color_);
    picker->setObjectName(QStringLiteral("colorPicker"));
    form.addWidget(picker);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    form.addConfirmButton(QStringLiteral("selectButton"), QStringLiteral("Select"),
                          [this, select = std::move(select)] { select(color_); });
    // color_ begins as start, so confirming an untouched picker hands on the start colour.
    connect(picker, &ColorPickerControl::colorChanged, this,
            [this](quint32 color) { color_ = color; });
}

ColorPickerDialog::ColorPickerDialog(DrawingSettings& settings, QWidget* parent)
    : ColorPickerDialog(
          settings.selectedColor(),
          [&settings](quint32 color) {
              // Stored before notify, so listeners that read the settings find the new colour.
              // settings is captured by reference and must outlive the dialog.
              settings.setSelectedColor(color);
              settings.notify();
          },
          parent) {}
