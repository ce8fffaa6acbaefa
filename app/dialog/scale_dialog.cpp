#include "scale_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/number_text.h"
#include "dialog/switch_box.h"

#include <QLineEdit>

ScaleDialog::ScaleDialog(ScaleAction onOk, QWidget* parent)
    : QWidget(parent), onOk_(std::move(onOk)) {
    DialogForm form(*this, QStringLiteral("Scale settings"), DialogForm::ButtonPlacement::right);
    auto* keep = form.addSwitch(QStringLiteral("keepAspectRatioSwitch"),
                                QStringLiteral("Seitenverhältnis beibehalten"));
    keep->setChecked(keepAspectRatio_);
    auto* width = form.addField(QStringLiteral("scaleXField"), QStringLiteral("Scalefactor width"),
                                numberText(scaleX_));
    height_ = form.addField(QStringLiteral("scaleYField"), QStringLiteral("Scalefactor height"),
                            numberText(scaleY_));
    height_->setVisible(!keepAspectRatio_);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("Ok"),
                          [this] { onOk_(scaleX_, scaleY_, keepAspectRatio_); });

    connect(keep, &QCheckBox::toggled, this, [this](bool on) { setKeepAspectRatio(on); });
    connect(width->edit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { setScaleX(text); });
    connect(height_->edit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { setScaleY(text); });
}

void ScaleDialog::setKeepAspectRatio(bool keep) {
    keepAspectRatio_ = keep;
    if (keep)
        scaleY_ = scaleX_;
    else
        // The height field appears afresh, showing the factor it stands for.
        height_->setText(numberText(scaleY_));
    height_->setVisible(!keep);
}

void ScaleDialog::setScaleX(const QString& text) {
    scaleX_ = parseDecimal(text, 1.0);
    if (keepAspectRatio_)
        scaleY_ = scaleX_;
}

void ScaleDialog::setScaleY(const QString& text) {
    scaleY_ = parseDecimal(text, 1.0);
}
