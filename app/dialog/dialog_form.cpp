#include "dialog_form.h"

#include "dialog/number_text.h"
#include "dialog/switch_box.h"
#include "page/lmt_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int fieldSpacing = 12;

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
                           QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(text)) {
    edit_->setObjectName(name);
    edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labeled(label, edit_, this));
}

void LabeledField::bind(qint64& value, OnInvalid onInvalid) {
    connect(edit_, &QLineEdit::textChanged, this,
            [&value, onInvalid, initial = value](const QString& text) {
                value =
                    parseInteger(text, onInvalid == OnInvalid::restoreInitial ? initial : value);
            });
}

void LabeledField::bind(double& value, OnInvalid onInvalid) {
    connect(edit_, &QLineEdit::textChanged, this,
            [&value, onInvalid, initial = value](const QString& text) {
                value =
                    parseDecimal(text, onInvalid == OnInvalid::restoreInitial ? initial : value);
            });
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
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    buttons_ = new QHBoxLayout;
    if (placement_ == ButtonPlacement::right)
        buttons_->addStretch();

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleLabel);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons_);
}

LabeledField* DialogForm::addField(const QString& name, const QString& label, const QString& text) {
    auto* field = new LabeledField(name, label, text);
    column_->addWidget(field);
    return field;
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
    column_->addSpacing(size - fieldSpacing);
}

QPushButton* DialogForm::addButton(const QString& name, const QString& text) {
    if (placement_ == ButtonPlacement::atBothEnds && buttons_->count() > 0)
        buttons_->addStretch();
    auto* button = new QPushButton(text, &dialog_);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttons_->addWidget(button);
    return button;
}

QPushButton* DialogForm::addCloseButton(const QString& name, const QString& text) {
    auto* button = addButton(name, text);
    QWidget* dialog = &dialog_;
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialog] { dialog->window()->close(); });
    return button;
}

QPushButton* DialogForm::addConfirmButton(const QString& name, const QString& text,
                                          std::function<void()> action) {
    auto* button = addButton(name, text);
    QWidget* dialog = &dialog_;
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, action = std::move(action)] {
        action();
        dialog->window()->close();
    });
    return button;
}
