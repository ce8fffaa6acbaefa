/*
 * Shows one box for all the paths, with their number in the main text and at most ten of them
 * listed below.
 */
#include "missing_pictures_message.h"

#include <QDir>
#include <QMessageBox>

#include <algorithm>

namespace {

// A document may name hundreds of lost files; the message stays readable.
constexpr qsizetype kListed = 10;

// Twelve paths give ten lines and "and 2 more"; exactly ten give ten lines and nothing after them.
QString listed(const QStringList& paths) {
    QStringList lines;
    for (qsizetype i = 0; i < std::min(paths.size(), kListed); ++i)
        lines << QDir::toNativeSeparators(paths[i]);
    if (paths.size() > kListed)
        lines << QStringLiteral("and %1 more").arg(paths.size() - kListed);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void tellMissingPictures(QWidget* parent, const QStringList& paths) {
    // With nothing missing no box opens, so a caller need not check the list first.
    if (paths.isEmpty())
        return;
    const QString what =
        paths.size() == 1
            ? QStringLiteral("A picture of this document cannot be found and is not shown.")
            : QStringLiteral("%1 pictures of this document cannot be found and are not shown.")
                  .arg(paths.size());
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Lumatrace"), what,
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("missingPicturesMessage"));
    box->setInformativeText(
        listed(paths) +
        QStringLiteral("\n\nThe pictures keep their places in the document. Put the files back "
                       "where the list says, then open the document again to see them."));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once. The box deletes itself on closing, so no pointer to it is kept.
    box->open();
}
