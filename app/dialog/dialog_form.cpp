/*
 * Lays out a dialog as a title, a scrolling column of controls and a row of buttons. The
 * DialogForm constructor installs the layouts, and later add calls append to the column or the
 * button row, so call order is screen order. Qt parenting ties the widgets to the dialog, and
 * click handlers capture the dialog rather than the form, so the form can be a local variable.
 * LabeledField pairs a line edit with an error line and can write parsed numbers into a caller's
 * variable.
 */
#include "dialog_form.h"

#include "dialog/number_text.h"
#include "dialog/switch_box.h"
#include "theme/lmt_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int fieldSpacing = 12;
const QColor errorColor{0xD3, 0x2F, 0x2F};

// Adding widget to the row's layout makes the row its parent, so callers can pass a widget that
// has none yet.
QWidget* labeled(const QString& label, QWidget* widget, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* caption = new QLabel(label, row);
    caption->setStyleSheet(QStringLiteral("font-size: %1px; color: rgba(0, 0, 0, 222);")
                               .arg(lmt_theme::fieldLabelSize));
    caption->setBuddy(widget);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(widget);
    return row;
}

} // namespace

LabeledField::LabeledField(const QString& name, const QString& label, const QString& text,
                           Kind kind, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(text)), error_(new QLabel) {
    edit_->setObjectName(name);
    // Only a hint for on-screen keyboards: the edit still accepts any text, so whoever reads it
    // must parse it.
    if (kind == Kind::number)
        edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    error_->setObjectName(name + QStringLiteral("Error"));
    error_->setStyleSheet(QStringLiteral("font-size: %1px; color: %2;")
                              .arg(lmt_theme::fieldLabelSize)
                              .arg(errorColor.name()));
    error_->setWordWrap(true);
    error_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(labeled(label, edit_, this));
    layout->addWidget(error_);
}

QString LabeledField::text() const {
    return edit_->text();
}

void LabeledField::setText(const QString& text) {
    edit_->setText(text);
}

void LabeledField::setError(const QString& error) {
    error_->setText(error);
    // A hidden label takes no height, so a field without an error leaves no gap.
    error_->setVisible(!error.isEmpty());
}

// Writes on each later text change, including one made by setText, but not at the time of binding.
// The parser's second argument is the value held at that moment, where the overloads with a
// fallback pass the same number each time. value is kept by reference and must outlive the field.
void LabeledField::bind(qint64& value) {
    connect(edit_, &QLineEdit::textChanged, this,
            [&value](const QString& text) { value = parseInteger(text, value); });
}

void LabeledField::bind(double& value) {
    connect(edit_, &QLineEdit::textChanged, this,
            [&value](const QString& text) { value = parseDecimal(text, value); });
}

void LabeledField::bind(qint64& value, qint64 fallback) {
    connect(edit_, &QLineEdit::textChanged, this,
            [&value, fallback](const QString& text) { value = parseInteger(text, fallback); });
}

void LabeledField::bind(double& value, double fallback) {
    connect(edit_, &QLineEdit::textChanged, this,
            [&value, fallback](const QString& text) { value = parseDecimal(text, fallback); });
}

DialogForm::DialogForm(QWidget& dialog, const QString& title, ButtonPlacement placement)
    : dialog_(dialog), placement_(placement) {
    auto* titleLabel = new QLabel(title, &dialog);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    lmt_theme::styleAsDialogTitle(*titleLabel);

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    column_ = new QVBoxLayout;
    column_->setSpacing(fieldSpacing);
    bodyLayout->addLayout(column_);
    bodyLayout->addStretch();
    auto* scroll = new QScrollArea(&dialog);
    // The body needs its layout before it goes into the scroll area; controls added later land in
    // column_, which is already part of that layout.
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keyboard goes to the controls; the column follows them as they take the focus.
    scroll->setFocusPolicy(Qt::NoFocus);

    buttons_ = new QHBoxLayout;
    if (placement_ == ButtonPlacement::right)
        buttons_->addStretch();

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleLabel);
    // Stretch 1 gives the spare height to the scroll area, so title and buttons stay in view while
    // the column scrolls.
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons_);
}

LabeledField* DialogForm::addField(const QString& name, const QString& label, const QString& text) {
    return addLabeledField(name, label, text, LabeledField::Kind::number);
}

LabeledField* DialogForm::addTextField(const QString& name, const QString& label,
                                       const QString& text) {
    return addLabeledField(name, label, text, LabeledField::Kind::text);
}

LabeledField* DialogForm::addLabeledField(const QString& name, const QString& label,
                                          const QString& text, LabeledField::Kind kind) {
    auto* field = new LabeledField(name, label, text, kind);
    column_->addWidget(field);
    return field;
}

QComboBox* DialogForm::addDropDown(const QString& name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    column_->addWidget(box);
    return box;
}

SwitchBox* DialogForm::addSwitch(const QString& name, const QString& text) {
    auto* box = new SwitchBox(text);
    box->setObjectName(name);
    column_->addWidget(box, 0, Qt::AlignLeft);
    return box;
}

void DialogForm::addWidget(QWidget* widget, Qt::Alignment alignment) {
    column_->addWidget(widget, 0, alignment);
}

void DialogForm::addLabeledWidget(const QString& label, QWidget* widget) {
    column_->addWidget(labeled(label, widget, nullptr));
}

void DialogForm::addSpacing(int size) {
    // size is the whole gap: 20 adds 8 to the 12 the column already leaves between two controls.
    // Below 12 the added part would be negative.
    column_->addSpacing(size - fieldSpacing);
}

QPushButton* DialogForm::addButton(const QString& name, const QString& text) {
    // A stretch goes before each button but the first, so of two buttons one sits at the left end
    // and the other at the right.
    if (placement_ == ButtonPlacement::atBothEnds && buttons_->count() > 0)
        buttons_->addStretch();
    auto* button = new QPushButton(text, &dialog_);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttons_->addWidget(button);
    return button;
}

QPushButton* DialogForm::addDefaultButton(const QString& name, const QString& text) {
    auto* button = addButton(name, text);
    button->setDefault(true);
    return button;
}

QPushButton* DialogForm::addCloseButton(const QString& name, const QString& text) {
    auto* button = addButton(name, text);
    QWidget* dialog = &dialog_;
    // window() is looked up on the click, because the dialog may be placed in a frame after the
    // form is built.
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialog] { dialog->window()->close(); });
    return button;
}

QPushButton* DialogForm::addConfirmButton(const QString& name, const QString& text,
                                          std::function<void()> action) {
    auto* button = addDefaultButton(name, text);
    QWidget* dialog = &dialog_;
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, action = std::move(action)] {
        // Runs while the window is still open, and must leave the dialog alive, as the next line
        // uses it.
        action();
        dialog->window()->close();
    });
    return button;
}
