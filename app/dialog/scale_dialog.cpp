/*
 * Shows a form with a lock switch and two factor fields, and keeps the numbers behind them in
 * scaleX_ and scaleY_, which the text handlers rewrite on each change. While the lock is on, the
 * width's factor is copied into the height's and the height field stays hidden. The Ok button runs
 * confirm(), which checks the factors, hands them to the callback and then closes the window.
 */
#include "scale_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "dialog/switch_box.h"
#include "drawing/scale_step.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Why the object cannot be scaled by factor; empty when it can.
QString factorError(double factor) {
    if (ScaleStep::isUsableFactor(factor))
        return {};
    if (factor == 0.0)
        return QStringLiteral("A factor of 0 cannot be undone. Enter another factor.");
    return QStringLiteral("This factor is too close to 0 to be undone. Enter a larger one.");
}

} // namespace

ScaleDialog::ScaleDialog(ScaleAction onOk, QWidget* parent)
    : QWidget(parent), onOk_(std::move(onOk)) {
    DialogForm form(*this, QStringLiteral("Scale settings"), DialogForm::ButtonPlacement::right);
    auto* keep = form.addSwitch(QStringLiteral("keepAspectRatioSwitch"),
                                QStringLiteral("Seitenverhältnis beibehalten"));
    keep->setChecked(keepAspectRatio_);
    width_ = form.addField(QStringLiteral("scaleXField"), QStringLiteral("Scalefactor width"),
                           numberText(scaleX_));
    height_ = form.addField(QStringLiteral("scaleYField"), QStringLiteral("Scalefactor height"),
                            numberText(scaleY_));
    height_->setVisible(!keepAspectRatio_);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* ok = form.addDefaultButton(QStringLiteral("okButton"), QStringLiteral("Ok"));

    // The handlers are connected after the switch and the fields have their starting values, so
    // building the form triggers none of them.
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(keep, &QCheckBox::toggled, this, [this](bool on) { setKeepAspectRatio(on); });
    connect(width_->edit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { setScaleX(text); });
    connect(height_->edit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { setScaleY(text); });
}

// Locking discards the height's own factor: with 2 and 3 entered, switching the lock on and off
// again shows 2 in both fields.
void ScaleDialog::setKeepAspectRatio(bool keep) {
    keepAspectRatio_ = keep;
    if (keep)
        scaleY_ = scaleX_;
    else
        // The height field appears afresh, showing the factor it stands for.
        height_->setText(numberText(scaleY_));
    height_->setError({});
    height_->setVisible(!keep);
}

void ScaleDialog::setScaleX(const QString& text) {
    scaleX_ = parseDecimal(text, 1.0);
    if (keepAspectRatio_)
        scaleY_ = scaleX_;
    width_->setError({});
}

void ScaleDialog::setScaleY(const QString& text) {
    scaleY_ = parseDecimal(text, 1.0);
    height_->setError({});
}

void ScaleDialog::confirm() {
    const QString widthError = factorError(scaleX_);
    // While locked, the height's factor equals the width's, so checking it would only repeat the
    // error on a hidden field.
    const QString heightError = keepAspectRatio_ ? QString() : factorError(scaleY_);
    width_->setError(widthError);
    height_->setError(heightError);
    if (!widthError.isEmpty() || !heightError.isEmpty())
        return;
    // The callback may delete this dialog. The local copy keeps the callable alive while it runs,
    // and the QPointer turns null so that a deleted dialog is not closed.
    const QPointer<ScaleDialog> alive(this);
    const ScaleAction onOk = onOk_;
    onOk(scaleX_, scaleY_, keepAspectRatio_);
    if (alive)
        window()->close();
}
