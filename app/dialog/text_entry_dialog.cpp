/*
 * Edits a text with its font family and size, and shows the chosen font in a preview. Family and
 * size live in members that the fields keep up to date, while the text stays in its editor until
 * entered() collects everything for Ok. The first constructor builds the form and passes the
 * result to a callback; the second delegates to it with a callback that writes to the settings.
 */
#include "text_entry_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/font_preview.h"
#include "dialog/number_text.h"
#include "settings/drawing_settings.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int previewGap = 16;
constexpr int textFieldLines = 5;

} // namespace

TextEntryDialog::TextEntryDialog(const TextStyle& start, Confirm confirm, QWidget* parent)
    : QWidget(parent), textAlign_(start.textAlign), fontFamily_(start.fontFamily),
      fontSize_(start.fontSize), preview_(new FontPreview(QStringLiteral("Preview text"))),
      text_(new QPlainTextEdit(start.text)) {
    DialogForm form(*this, QStringLiteral("Enter text"), DialogForm::ButtonPlacement::right);
    addFontSizeField(form);
    addFontChoice(form);
    form.addSpacing(previewGap);
    preview_->setObjectName(QStringLiteral("preview"));
    // The change handlers run only on later input, so the starting font has to be shown here.
    preview_->showIn(fontFamily_, fontSize_);
    form.addWidget(preview_);
    form.addSpacing(previewGap);
    addTextField(form);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    // entered() runs when Ok is confirmed, not now, so the callback receives the values as last
    // edited.
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("Ok"),
                          [this, confirm = std::move(confirm)] { confirm(entered()); });
}

// The callback holds a reference to settings, which must therefore outlive the dialog.
TextEntryDialog::TextEntryDialog(DrawingSettings& settings, QWidget* parent)
    : TextEntryDialog(
          TextStyle{settings.text(), settings.fontFamily(), settings.fontSize(),
                    settings.textAlign()},
          [&settings](const TextStyle& entered) {
              // The alignment is not written back: the form has no control for it, so entered
              // still carries the one read at the start.
              settings.updateTextFont(entered.fontFamily);
              settings.updateTextSize(entered.fontSize);
              settings.setText(entered.text);
              settings.setDrawingTool(DrawingTool::text);
          },
          parent) {}

void TextEntryDialog::addFontSizeField(DialogForm& form) {
    auto* field = form.addField(QStringLiteral("fontSizeField"), QStringLiteral("Font size"),
                                numberText(fontSize_));
    field->bind(fontSize_);
    // Connected after bind(), so the preview sees the size the text has just given.
    connect(field->edit(), &QLineEdit::textChanged, this,
            [this] { preview_->showIn(fontFamily_, fontSize_); });
}

void TextEntryDialog::addFontChoice(DialogForm& form) {
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("fontBox"));
    const QStringList fonts = QFontDatabase::families();
    box->addItems(fonts);
    // Without the family installed the box shows no choice, yet the family stays the one in use.
    box->setCurrentIndex(fonts.indexOf(fontFamily_));
    form.addWidget(box);
    // textActivated comes only from a choice by the user, so the setCurrentIndex() above cannot
    // replace a family that is not installed.
    connect(box, &QComboBox::textActivated, this, [this](const QString& family) {
        fontFamily_ = family;
        preview_->showIn(fontFamily_, fontSize_);
    });
}

void TextEntryDialog::addTextField(DialogForm& form) {
    text_->setObjectName(QStringLiteral("textField"));
    // Fits five lines plus the frame and document margin above and below. With a line spacing of
    // 16, a frame of 1 and a margin of 4, that is 5 * 16 + 2 * (1 + 4) = 90 pixels.
    const int lineHeight = text_->fontMetrics().lineSpacing();
    const int frame =
        2 * (text_->frameWidth() + static_cast<int>(text_->document()->documentMargin()));
    text_->setFixedHeight(textFieldLines * lineHeight + frame);
    form.addLabeledWidget(QStringLiteral("Text"), text_);
}

TextStyle TextEntryDialog::entered() const {
    return {text_->toPlainText(), fontFamily_, fontSize_, textAlign_};
}
