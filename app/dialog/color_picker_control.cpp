#include "color_picker_control.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The keys that end a dialog (Escape, Return) belong to the dialog around the picker: the
// embedded picker passes them on and never ends, nor vanishes from that dialog, itself.
class EmbeddedColorDialog : public QColorDialog {
public:
    EmbeddedColorDialog(const QColor& initial, QWidget* parent) : QColorDialog(initial, parent) {
        setWindowFlags(Qt::Widget);
        setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog |
                   QColorDialog::ShowAlphaChannel);
    }

    void done(int) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool endsDialog = event->matches(QKeySequence::Cancel) ||
                                event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (endsDialog)
            event->ignore();
        else
            QColorDialog::keyPressEvent(event);
    }
};

bool isColorWell(const QWidget* widget) {
    return widget != nullptr && QByteArray(widget->metaObject()->className()).contains("Well");
}

// The palettes of basic and custom colours, with their labels and buttons, would make the
// picker wider than the dialogs it sits in; the picking area, the sliders and the colour's
// values stay.
void hideColorPalettes(QColorDialog& dialog) {
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(child);
        const bool paletteLabel = label != nullptr && isColorWell(label->buddy());
        const bool paletteButton =
            qobject_cast<QPushButton*>(child) != nullptr && child->parentWidget() == &dialog;
        if (isColorWell(child) || paletteLabel || paletteButton)
            child->hide();
    }
}

} // namespace

ColorPickerControl::ColorPickerControl(quint32 initialColor, QWidget* parent)
    : QWidget(parent), dialog_(new EmbeddedColorDialog(QColor::fromRgba(initialColor), this)),
      hsl_(new QLabel(this)) {
    dialog_->setObjectName(QStringLiteral("colorDialog"));
    hsl_->setObjectName(QStringLiteral("hslLabel"));
    hideColorPalettes(*dialog_);
    // The roomy padding of the program's input fields would push the colour values out of
    // sight; the picker's small number boxes keep a narrow one.
    dialog_->setStyleSheet(QStringLiteral("QSpinBox, QLineEdit { padding: 1px 2px; }"));
    showHsl(dialog_->currentColor());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dialog_);
    layout->addWidget(hsl_);
    layout->addStretch();

    connect(dialog_, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
        showHsl(color);
        emit colorChanged(color.rgba());
    });
}

quint32 ColorPickerControl::color() const {
    return dialog_->currentColor().rgba();
}

void ColorPickerControl::setColor(quint32 color) {
    const QSignalBlocker quiet(this);
    dialog_->setCurrentColor(QColor::fromRgba(color));
}

void ColorPickerControl::showHsl(const QColor& color) {
    hsl_->setText(hslText(color));
}

QString hslText(const QColor& color) {
    const QColor hsl = color.toHsl();
    const int hue = std::max(hsl.hslHue(), 0);
    return QStringLiteral("HSL %1°, %2%, %3%")
        .arg(hue)
        .arg(qRound(hsl.hslSaturationF() * 100))
        .arg(qRound(hsl.lightnessF() * 100));
}
