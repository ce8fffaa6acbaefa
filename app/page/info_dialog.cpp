/*
 * Builds a modal greeting from labels and a row of three buttons. "Maybe later" only rejects the
 * dialog, while the other two accept it and then emit a signal of their own, because the result
 * code alone could not tell them apart. A click on the link is passed on as a signal and leaves
 * the dialog open.
 */
#include "info_dialog.h"

#include "platform/preferences.h"
#include "theme/lmt_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the button for connecting. It has no parent until the constructor adds the finished row
// to the column.
QPushButton* addButton(QHBoxLayout* row, const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    // The texts are longer than the theme's fixed button width.
    button->setStyleSheet(QStringLiteral("min-width: 0; max-width: 1000px; padding: 0 10px;"));
    row->addWidget(button);
    return button;
}

} // namespace

InfoDialog::InfoDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("infoDialog"));
    setWindowTitle(QStringLiteral("Welcome to Lumatrace!"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Welcome to Lumatrace!"));
    lmt_theme::styleAsDialogTitle(*title);
    column->addWidget(title);
    auto* body = new QLabel(QStringLiteral("Would you like to learn more about the tools "
                                           "available? Click \"Learn More\" to visit the Info "
                                           "Page.\n\n"));
    body->setWordWrap(true);
    column->addWidget(body);
    const QString address = preferences::websiteAddress().toString();
    // The address stands in the markup twice, and one arg call fills both places. Escaping keeps
    // an "&" in it from being read as the start of an entity.
    auto* link = new QLabel(
        QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: underline;\">"
                       "Lumatrace is also available on other platforms. Please visit %1</a>")
            .arg(address.toHtmlEscaped()));
    link->setObjectName(QStringLiteral("websiteLink"));
    link->setWordWrap(true);
    // The label is not told to open external links, so a click does nothing but emit this signal.
    connect(link, &QLabel::linkActivated, this, &InfoDialog::linkActivated);
    column->addWidget(link);

    auto* row = new QHBoxLayout;
    row->addStretch();
    connect(addButton(row, QStringLiteral("Maybe later"), "maybeLaterButton"),
            &QPushButton::clicked, this, &QDialog::reject);
    // Accepting comes first, so the modal dialog is already closed when a listener acts on the
    // signal.
    connect(addButton(row, QStringLiteral("Learn More"), "learnMoreButton"), &QPushButton::clicked,
            this, [this] {
                accept();
                emit learnMore();
            });
    connect(addButton(row, QStringLiteral("Ok, I have understood"), "understoodButton"),
            &QPushButton::clicked, this, [this] {
                accept();
                emit understood();
            });
    column->addLayout(row);
}
