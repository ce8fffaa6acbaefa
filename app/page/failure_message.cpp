/*
 * Builds a warning box on the heap and shows it with open(), which returns at once; closing the
 * box deletes it.
 */
#include "failure_message.h"

#include <QMessageBox>

void showFailure(QWidget* parent, const QString& what, const QString& reason) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Lumatrace"), what,
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("failureMessage"));
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
