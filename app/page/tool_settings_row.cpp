#include "tool_settings_row.h"

#include "page/color_swatch.h"
#include "settings/drawing_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

struct AlignChoice {
    TextAlign align;
    const char* objectName;
    const char* text;
    const char* toolTip;
};

const AlignChoice kAlignChoices[] = {
    {TextAlign::left, "alignLeftButton", "Left", "Align the next text to the left"},
    {TextAlign::center, "alignCenterButton", "Centre", "Centre the next text"},
    {TextAlign::right, "alignRightButton", "Right", "Align the next text to the right"},
};

} // namespace

ToolSettingsRow::ToolSettingsRow(DrawingSettings& settings, DrawingTool tool, QWidget* parent)
    : QWidget(parent), settings_(settings), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
    for (const ToolControl control : toolControls(tool))
        add(control);
    showValues();
}

void ToolSettingsRow::showValues() {
    for (const auto& show : showers_)
        show();
}

void ToolSettingsRow::add(ToolControl control) {
    if (const NumberField* field = numberField(control)) {
        addNumber(*field);
        return;
    }
    switch (control) {
    case ToolControl::color:
        addColor();
        break;
    case ToolControl::contour:
        addContour();
        break;
    case ToolControl::filled:
        addFilled();
        break;
    case ToolControl::text:
        addText();
        break;
    case ToolControl::font:
        addFont();
        break;
    case ToolControl::alignment:
        addAlignment();
        break;
    default:
        break;
    }
}

void ToolSettingsRow::addLabeled(const QString& label, QWidget* control, const QString& toolTip) {
    auto* name = new QLabel(label, this);
    name->setBuddy(control);
    name->setToolTip(toolTip);
    control->setToolTip(toolTip);
    layout_->addWidget(name);
    layout_->addWidget(control);
}

// The box writes once a number is confirmed, not at every digit typed.
void ToolSettingsRow::addNumber(const NumberField& field) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QString::fromUtf8(field.objectName));
    box->setDecimals(field.decimals);
    box->setRange(field.minimum, field.maximum);
    box->setSuffix(QString::fromUtf8(field.suffix));
    box->setKeyboardTracking(false);
    addLabeled(tr(field.label), box, tr(field.toolTip));
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this, &field](double value) { field.apply(settings_, value); });
    showers_.push_back([this, box, &field] {
        const QSignalBlocker blocker(box);
        box->setValue(shownValue(field, field.read(settings_)));
    });
}

void ToolSettingsRow::addColor() {
    auto* swatch = new ColorSwatch(this);
    swatch->setObjectName(QStringLiteral("colorSwatch"));
    addLabeled(tr("Colour"), swatch, tr("Colour of the next object: click to choose another"));
    connect(swatch, &ColorSwatch::clicked, this, &ToolSettingsRow::colorDialogRequested);
    showers_.push_back([this, swatch] { swatch->setColor(settings_.selectedColor()); });
}

// An outline shape has no contour: the swatch can be chosen only while the shape is filled.
void ToolSettingsRow::addContour() {
    auto* swatch = new ColorSwatch(this);
    swatch->setObjectName(QStringLiteral("contourSwatch"));
    addLabeled(tr("Contour"), swatch,
               tr("Outline colour of the next filled shape: click to choose another"));
    connect(swatch, &ColorSwatch::clicked, this, &ToolSettingsRow::contourDialogRequested);
    showers_.push_back([this, swatch] {
        swatch->setColor(settings_.contourColor());
        swatch->setEnabled(settings_.paintingStyle() == PaintingStyle::fill);
    });
}

// A filled shape is outlined with the stroke width, so filling starts the contour at it.
void ToolSettingsRow::addFilled() {
    auto* box = new QCheckBox(tr("Filled"), this);
    box->setObjectName(QStringLiteral("filledBox"));
    box->setToolTip(tr("Fill the next shape and outline it in the contour colour"));
    layout_->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this](bool filled) {
        settings_.setPaintingStyle(filled ? PaintingStyle::fill : PaintingStyle::stroke);
        if (filled)
            settings_.setContourWidth(settings_.strokeWidth());
        settings_.notify();
    });
    showers_.push_back([this, box] {
        const QSignalBlocker blocker(box);
        box->setChecked(settings_.paintingStyle() == PaintingStyle::fill);
    });
}

// Setting the same text again would move the cursor of the person typing to the end.
void ToolSettingsRow::addText() {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("textEdit"));
    edit->setMinimumWidth(120);
    addLabeled(tr("Text"), edit, tr("Text of the next text object"));
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { settings_.setText(text); });
    showers_.push_back([this, edit] {
        if (edit->text() == settings_.text())
            return;
        const QSignalBlocker blocker(edit);
        edit->setText(settings_.text());
    });
}

// The list shows the installed family that stands in for one that is not installed; the
// settings keep their own family until the person chooses another.
void ToolSettingsRow::addFont() {
    auto* box = new QFontComboBox(this);
    box->setObjectName(QStringLiteral("fontBox"));
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(14);
    addLabeled(tr("Font"), box, tr("Font family of the next text"));
    connect(box, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { settings_.updateTextFont(font.family()); });
    showers_.push_back([this, box, shown = QString()]() mutable {
        if (shown == settings_.fontFamily())
            return;
        shown = settings_.fontFamily();
        const QSignalBlocker blocker(box);
        box->setCurrentFont(QFont(shown));
    });
}

void ToolSettingsRow::addAlignment() {
    auto* group = new QButtonGroup(this);
    for (const AlignChoice& choice : kAlignChoices) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(choice.objectName));
        button->setText(tr(choice.text));
        button->setToolTip(tr(choice.toolTip));
        button->setCheckable(true);
        group->addButton(button, static_cast<int>(choice.align));
        layout_->addWidget(button);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int align) {
        settings_.setTextAlign(static_cast<TextAlign>(align));
        settings_.notify();
    });
    // Justified and writing-direction alignments have no button here: none is checked.
    showers_.push_back([this, group] {
        QAbstractButton* current = group->button(static_cast<int>(settings_.textAlign()));
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons()) {
            const QSignalBlocker blocker(button);
            button->setChecked(button == current);
        }
        group->setExclusive(true);
    });
}
