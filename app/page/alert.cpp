/*
 * Builds a window-modal question from a title, a text and a row of buttons, and reports the
 * outcome through one signal. A click stores the button's name and accepts the dialog; Escape and
 * closing end in QDialog::finished as well, which passes on the stored name, still empty if no
 * button was clicked. ask() ties the caller's function to that signal and returns while the alert
 * is still open.
 */
#include "alert.h"

#include "theme/lmt_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 380;

} // namespace

Alert::Alert(const QString& title, const QString& text, const QList<Choice>& choices,
             const QString& defaultChoice, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    lmt_theme::styleAsDialogTitle(*titleLabel);
    column->addWidget(titleLabel);
    auto* body = new QLabel(text);
    body->setObjectName(QStringLiteral("alertText"));
    body->setWordWrap(true);
    // Wide enough that a sentence of the text keeps to one line.
    body->setMinimumWidth(kTextWidth);
    column->addWidget(body);

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const Choice& choice : choices) {
        auto* button = new QPushButton(choice.text);
        button->setObjectName(choice.name);
        // Push buttons in a dialog are auto-default unless told otherwise, and one holding the
        // focus would then take Return away from the default choice.
        button->setAutoDefault(false);
        button->setDefault(choice.name == defaultChoice);
        connect(button, &QPushButton::clicked, this, [this, name = choice.name] {
            chosen_ = name;
            accept();
        });
        row->addWidget(button);
    }
    column->addLayout(row);
    connect(this, &QDialog::finished, this, [this] { emit answered(chosen_); });
}

Alert* Alert::ask(QWidget* parent, const QString& title, const QString& text,
                  const QList<Choice>& choices, const QString& defaultChoice, Answer answer) {
    auto* alert = new Alert(title, text, choices, defaultChoice, parent);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &Alert::answered, alert, std::move(answer));
    alert->show();
    return alert;
}

QPushButton* Alert::button(const QString& choice) const {
    return findChild<QPushButton*>(choice);
}
