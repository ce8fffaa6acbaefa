#include "open_doc_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/transient_message.h"
#include "file/document_list.h"

#include <QComboBox>
#include <QDebug>
#include <QPointer>
#include <QPushButton>

#include <exception>

namespace {

// A folder that cannot be listed leaves the list empty; the log says why.
QStringList savedFileNames() {
    try {
        return document_list::savedFileNames();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error getting saved file names: ") +
                                  QString::fromUtf8(e.what());
        return {};
    }
}

} // namespace

OpenDocDialog::OpenDocDialog(OpenAction onOpen, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)) {
    DialogForm form(*this, QStringLiteral("Open document"), DialogForm::ButtonPlacement::right);
    documents_ = form.addDropDown(QStringLiteral("documentBox"), savedFileNames());
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* openButton =
        form.addDefaultButton(QStringLiteral("openButton"), QStringLiteral("Öffnen"));
    connect(openButton, &QPushButton::clicked, this, [this] { open(); });
}

void OpenDocDialog::open() {
    if (documents_->currentIndex() < 0) {
        showTransientMessage(this, QStringLiteral("Bitte wählen Sie ein Dokument aus."));
        return;
    }
    // The action may take down the dialog and its frame, replacing the page they belong to.
    const QPointer<OpenDocDialog> alive(this);
    const OpenAction onOpen = onOpen_;
    if (onOpen(documents_->currentText()) && alive)
        window()->close();
}
