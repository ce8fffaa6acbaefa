/*
 * Shows the horizontal and vertical guideline positions as text in two fields and writes them back
 * to the GuidelinesProvider. The text is parsed when Save runs, so typing alone changes nothing in
 * the provider. Clear All, in contrast, acts on the provider at once. A filter on each field
 * corrects the text during typing and pasting.
 */
#include "guidelines_dialog.h"

#include "dialog/dialog_form.h"
#include "layers/guideline_positions.h"
#include "layers/guidelines_provider.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Takes out of every typed or pasted text what is neither a digit nor a comma. Text that was
// there before stays, so an unreadable position shown as -500 keeps its sign.
void acceptDigitsAndCommas(QLineEdit* edit) {
    // Both connections share this string, and it has to outlive the function, so each holds a
    // share of it.
    auto before = std::make_shared<QString>(edit->text());
    // textEdited reports the user's changes but not setText, so the correction below does not call
    // this slot again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, before](const QString& after) {
        int cursor = edit->cursorPosition();
        const QString filtered = guideline_positions::filterInserted(*before, after, cursor);
        if (filtered != after) {
            edit->setText(filtered);
            // setText moves the cursor to the end, which would throw the user out of the middle of
            // the list.
            edit->setCursorPosition(cursor);
        }
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [before](const QString& text) { *before = text; });
}

} // namespace

GuidelinesDialog::GuidelinesDialog(GuidelinesProvider& guidelines, QWidget* parent)
    : QWidget(parent), guidelines_(guidelines) {
    DialogForm form(*this, QStringLiteral("Guidelines"), DialogForm::ButtonPlacement::atBothEnds);
    auto* hint = new QLabel(QStringLiteral("Use comma separated writing style\nLike: 0,100,150"));
    hint->setObjectName(QStringLiteral("hintLabel"));
    form.addWidget(hint);
    horizontal_ = form.addTextField(
        QStringLiteral("horizontalField"), QStringLiteral("Horizontal Guidelines"),
        guideline_positions::toText(guidelines.horizontalGuidelines().value()));
    vertical_ =
        form.addTextField(QStringLiteral("verticalField"), QStringLiteral("Vertical Guidelines"),
                          guideline_positions::toText(guidelines.verticalGuidelines().value()));
    // The filter takes the field's present text as its starting point, so it goes on after the
    // fields are filled.
    acceptDigitsAndCommas(horizontal_->edit());
    acceptDigitsAndCommas(vertical_->edit());

    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* clear = form.addButton(QStringLiteral("clearAllButton"), QStringLiteral("Clear All"));
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    form.addConfirmButton(QStringLiteral("saveButton"), QStringLiteral("Save"), [this] { save(); });
}

void GuidelinesDialog::save() {
    guidelines_.setHorizontalGuidelines(guideline_positions::parse(horizontal_->text()));
    guidelines_.setVerticalGuidelines(guideline_positions::parse(vertical_->text()));
}

void GuidelinesDialog::clearAll() {
    // This takes effect right away, and a later Cancel does not bring the guidelines back.
    guidelines_.clearGuidelines();
    guidelines_.setHorizontalGuidelines({});
    guidelines_.setVerticalGuidelines({});
    // The fields are emptied too; otherwise a following Save would parse the old text and set the
    // guidelines again.
    horizontal_->setText(QString());
    vertical_->setText(QString());
}
