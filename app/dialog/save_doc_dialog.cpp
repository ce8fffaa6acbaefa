/*
 * Passes the typed name to the save action and closes the window only if the action reports
 * success and the dialog still exists. After a failure the dialog stays open with the name in
 * place for another try.
 */
#include "save_doc_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/transient_message.h"

#include <QPointer>
#include <QPushButton>

SaveDocDialog::SaveDocDialog(SaveAction onSave, const QString& initialFileName, QWidget* parent)
    : QWidget(parent), onSave_(std::move(onSave)) {
    DialogForm form(*this, QStringLiteral("Save document"), DialogForm::ButtonPlacement::right);
    fileName_ = form.addTextField(QStringLiteral("fileNameField"), QStringLiteral("File name"),
                                  initialFileName);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* saveButton = form.addDefaultButton(QStringLiteral("saveButton"), QStringLiteral("Save"));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
}

void SaveDocDialog::save() {
    const QString name = fileName_->text();
    if (name.isEmpty()) {
        showTransientMessage(this, QStringLiteral("Bitte geben Sie einen Dateinamen ein."));
        return;
    }
    // The action may take down the dialog and its frame.
    const QPointer<SaveDocDialog> alive(this);
    // Calling a local copy keeps the callable alive until it returns, even if the action destroys
    // the dialog and onSave_ with it.
    const SaveAction onSave = onSave_;
    // The result is tested after the call, and alive is read only then, once the action has had
    // its chance to delete the dialog.
    if (onSave(name) && alive)
        window()->close();
}
