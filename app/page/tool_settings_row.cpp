/*
 * Turns the control list of a ControlValues object into a row of widgets, each tied to its value
 * in both directions. The constructor runs add() for each control; the add functions build the
 * widgets, connect their signals and append a function to showers_ that reads the value back.
 * Edits travel from signal through apply() into values_, and showValues() runs the showers the
 * other way. Showers block the signals of the editable widgets they set, so showing a value never
 * counts as an edit.
 */
#include "tool_settings_row.h"

#include "page/color_swatch.h"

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

// The label stays a plain literal in the table and goes through tr() when its button is built.
struct AlignChoice {
    TextAlign align;
    const char* objectName;
    const char* text;
};

const AlignChoice kAlignChoices[] = {
    {TextAlign::left, "alignLeftButton", "Left"},
    {TextAlign::center, "alignCenterButton", "Centre"},
    {TextAlign::right, "alignRightButton", "Right"},
};

} // namespace

// values must not be null. controls_ is read through values_, which works because the header
// declares values_ first; swapping the two members would use the pointer before it is set.
ToolSettingsRow::ToolSettingsRow(std::unique_ptr<ControlValues> values, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), controls_(values_->controls()),
      layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
    for (const ToolControl control : controls_)
        add(control);
    showValues();
}

void ToolSettingsRow::showValues() {
    for (const auto& show : showers_)
        show();
}

// After stopApplying() the change is dropped silently, while the showers still read values_.
void ToolSettingsRow::apply(const std::function<void(ControlValues&)>& change) {
    if (applying_)
        change(*values_);
}

// A selection's look changes as a step for undo: one per confirmed value, not one per digit
// typed or per arrow pressed. The next object's settings change as the person goes.
bool ToolSettingsRow::waitsForConfirmation() const {
    return values_->subject() == ControlSubject::selection;
}

// Numbers are all built alike from their NumberField, so the switch only sees the rest. A control
// with neither a field nor a case gets no widget but stays in controls().
void ToolSettingsRow::add(ToolControl control) {
    if (const NumberField* field = numberField(control)) {
        addNumber(control, *field);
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

// The box writes once a number is confirmed, not at every digit typed. Confirming what it
// shows writes nothing: a value out of the box's range shows clamped and stays as it is.
void ToolSettingsRow::addNumber(ToolControl control, const NumberField& field) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QString::fromUtf8(field.objectName));
    // Decimals come before the range because the box rounds its limits to the decimals it has at
    // that moment: with the default two, a limit of 0.001 would become 0.
    box->setDecimals(field.decimals);
    box->setRange(field.minimum, field.maximum);
    box->setSuffix(QString::fromUtf8(field.suffix));
    box->setKeyboardTracking(false);
    addLabeled(tr(field.label), box, controlToolTip(control, values_->subject()));
    if (waitsForConfirmation()) {
        // editingFinished also comes when the focus leaves an untouched box, hence the comparison.
        // With a maximum of 100 and a stored 250 the box shows 100; leaving it compares 100 with
        // 100 and writes nothing, while typing 80 writes 80. The lambda holds field by reference,
        // so field must outlive the row.
        connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, control, &field] {
            const double value = box->value();
            if (value != shownValue(field, values_->number(control)))
                apply(
                    [control, value](ControlValues& values) { values.setNumber(control, value); });
        });
    } else {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, control](double value) {
            apply([control, value](ControlValues& values) { values.setNumber(control, value); });
        });
    }
    showers_.push_back([this, box, control, &field] {
        // Unblocked, setValue() would emit valueChanged and store the clamped number over the real
        // one.
        const QSignalBlocker blocker(box);
        box->setValue(shownValue(field, values_->number(control)));
    });
}

void ToolSettingsRow::addColor() {
    auto* swatch = new ColorSwatch(this);
    swatch->setObjectName(QStringLiteral("colorSwatch"));
    addLabeled(tr("Colour"), swatch, controlToolTip(ToolControl::color, values_->subject()));
    connect(swatch, &ColorSwatch::clicked, this, &ToolSettingsRow::colorDialogRequested);
    showers_.push_back([this, swatch] { swatch->setColor(values_->color()); });
}

void ToolSettingsRow::addContour() {
    auto* swatch = new ColorSwatch(this);
    swatch->setObjectName(QStringLiteral("contourSwatch"));
    addLabeled(tr("Contour"), swatch, controlToolTip(ToolControl::contour, values_->subject()));
    connect(swatch, &ColorSwatch::clicked, this, &ToolSettingsRow::contourDialogRequested);
    showers_.push_back([this, swatch] {
        swatch->setColor(values_->contourColor());
        // Read again at each showing, so the swatch is enabled or disabled as the values change.
        swatch->setEnabled(values_->canChooseContour());
    });
}

void ToolSettingsRow::addFilled() {
    auto* box = new QCheckBox(tr("Filled"), this);
    box->setObjectName(QStringLiteral("filledBox"));
    box->setToolTip(controlToolTip(ToolControl::filled, values_->subject()));
    layout_->addWidget(box);
    // toggled also fires when code changes the box, so the shower below has to block it.
    connect(box, &QCheckBox::toggled, this, [this](bool filled) {
        apply([filled](ControlValues& values) { values.setFilled(filled); });
    });
    showers_.push_back([this, box] {
        const QSignalBlocker blocker(box);
        box->setChecked(values_->isFilled());
    });
}

// Setting the same text again would move the cursor of the person typing to the end.
void ToolSettingsRow::addText() {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("textEdit"));
    edit->setMinimumWidth(120);
    addLabeled(tr("Text"), edit, controlToolTip(ToolControl::text, values_->subject()));
    // The comparison keeps leaving an unchanged field from recording a step. The connections hold
    // copies of store, which is local to this function.
    const auto store = [this](const QString& text) {
        if (text != values_->text())
            apply([text](ControlValues& values) { values.setText(text); });
    };
    if (waitsForConfirmation())
        connect(edit, &QLineEdit::editingFinished, this, [edit, store] { store(edit->text()); });
    else
        connect(edit, &QLineEdit::textEdited, this, store);
    showers_.push_back([this, edit] {
        const QString text = values_->text();
        if (edit->text() == text)
            return;
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    });
}

// The list shows the installed family that stands in for one that is not installed; the
// values keep their own family until the person chooses another.
void ToolSettingsRow::addFont() {
    auto* box = new QFontComboBox(this);
    box->setObjectName(QStringLiteral("fontBox"));
    box->setEditable(false);
    // The width follows the 14 characters set below instead of the longest family name in the
    // list.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(14);
    addLabeled(tr("Font"), box, controlToolTip(ToolControl::font, values_->subject()));
    connect(box, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        apply([family = font.family()](ControlValues& values) { values.setFontFamily(family); });
    });
    showers_.push_back([this, box, shown = QString()]() mutable {
        const QString family = values_->fontFamily();
        if (shown == family)
            return;
        shown = family;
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
        button->setToolTip(alignToolTip(choice.align, values_->subject()));
        button->setCheckable(true);
        // The enum value serves as the button's id, so a click's id casts straight back to
        // TextAlign.
        group->addButton(button, static_cast<int>(choice.align));
        layout_->addWidget(button);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int align) {
        apply(
            [align](ControlValues& values) { values.setTextAlign(static_cast<TextAlign>(align)); });
    });
    // Justified and writing-direction alignments have no button here: none is checked.
    showers_.push_back([this, group] {
        QAbstractButton* current = group->button(static_cast<int>(values_->textAlign()));
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // the states are set; current is null when no button matches, and then all end up
        // unchecked.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons()) {
            const QSignalBlocker blocker(button);
            button->setChecked(button == current);
        }
        group->setExclusive(true);
    });
}
