/*
 * Shows an angle in degrees while its callers deal in radians: degreesText() converts on the way
 * in, set() on the way out. The validator limits what can be typed, and set() parses the finished
 * text before handing the angle to the action.
 */
#include "rotation_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/number_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>
#include <numbers>

namespace {

// About 57.2958. Multiplying turns radians into degrees, dividing turns degrees into radians.
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// The field with its unit to the right of it.
QWidget* withSuffix(LabeledField* field, const QString& suffix) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The field was created without a parent; from here the row owns it.
    field->setParent(row);
    layout->addWidget(field, 1);
    auto* unit = new QLabel(suffix, row);
    unit->setObjectName(QStringLiteral("rotationSuffix"));
    layout->addWidget(unit, 0, Qt::AlignBottom);
    return row;
}

} // namespace

RotationDialog::RotationDialog(double currentRotation, RotateAction onSet, QWidget* parent)
    : QWidget(parent), onSet_(std::move(onSet)) {
    DialogForm form(*this, QStringLiteral("Set Rotation"), DialogForm::ButtonPlacement::right);
    auto* field =
        new LabeledField(QStringLiteral("rotationField"), QStringLiteral("Rotation in Degrees"),
                         degreesText(currentRotation));
    degrees_ = field->edit();
    // Typing may pass through "-" or "12." on the way to a number; "Set" checks the end.
    degrees_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[+-]?[0-9]*\\.?[0-9]*")), degrees_));
    form.addWidget(withSuffix(field, QStringLiteral("Degrees")));
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* setButton = form.addDefaultButton(QStringLiteral("setButton"), QStringLiteral("Set"));
    connect(setButton, &QPushButton::clicked, this, [this] { set(); });
}

QString RotationDialog::degreesText(double radians) {
    // A rotation that is not finite is shown as "0.00".
    const double degrees = std::isfinite(radians) ? radians * degreesPerRadian : 0.0;
    // Adding 0.0 turns -0.0 into 0.0: a hair below zero shows as "0.00", not "-0.00".
    return QString::number(std::round(degrees * 100.0) / 100.0 + 0.0, 'f', 2);
}

void RotationDialog::set() {
    // The validator lets "", "-" and "." through as beginnings of a number; they give no value
    // here.
    const std::optional<double> degrees = decimalValue(degrees_->text());
    if (!degrees)
        return;
    // The action may destroy this dialog. The guarded pointer tells afterwards whether it still
    // exists, and the local copy keeps the callable alive while it runs, even if onSet_ is gone.
    const QPointer<RotationDialog> alive(this);
    const RotateAction onSet = onSet_;
    // "90" is handed on as about 1.5708. The text counts, not the original angle: 0.5 radians is
    // shown as "28.65" and, left unedited, comes back as about 0.50004.
    onSet(*degrees / degreesPerRadian);
    if (alive)
        window()->close();
}
