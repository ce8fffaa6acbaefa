/*
 * Works through a list of recovery copies, one question at a time. start() fills the list and
 * offerNext() takes paths from it until one can be read and asked about; the answer comes back
 * through a callback, which either moves on to offerNext() or ends the round. The decoded copy
 * travels with the questions as a shared pointer, so asking again needs no second reading.
 * finished() is emitted when the list runs out or a copy has been recovered.
 */
#include "page/recovery_offer.h"

#include "file/recovery_store.h"
#include "page/alert.h"
#include "page/failure_message.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <exception>

namespace {

// Newer than the copy: recovering would go back behind what was saved since.
bool fileIsNewer(const recovery_copy::Origin& origin) {
    // The comparison is strict: a file saved at 10:05 is newer than a copy written at 10:00, but
    // one with the same time is not. A document without a file, or whose file is gone, never
    // counts as newer.
    const QFileInfo file(origin.documentFile);
    return !origin.documentFile.isEmpty() && file.exists() &&
           file.lastModified() > origin.writtenAt;
}

QString question(const recovery_copy::Origin& origin) {
    const QString written =
        QLocale().toString(origin.writtenAt.toLocalTime(), QLocale::ShortFormat);
    // Both values go into one arg() call, so a title that itself contains "%2" is left as it is.
    QString text = QStringLiteral("Lumatrace ended without saving the changes to \u201c%1\u201d. "
                                  "A recovery copy from %2 holds them.")
                       .arg(origin.title, written);
    if (fileIsNewer(origin))
        text += QStringLiteral("\n\nThe document's file was saved after this copy was written: "
                               "recovering it goes back to an older drawing.");
    return text;
}

} // namespace

RecoveryOffer::RecoveryOffer(RecoveryStore& store, QWidget& window, Recover recover,
                             QObject* parent)
    : QObject(parent), store_(store), window_(window), recover_(std::move(recover)) {}

void RecoveryOffer::start() {
    left_ = store_.takeLeftOver();
    offerNext();
}

void RecoveryOffer::offerNext() {
    while (!left_.isEmpty()) {
        // The path leaves the list before it is tried, so an unreadable copy is not met again in
        // this round.
        const QString path = left_.takeFirst();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            keepAside(path, file.errorString());
            continue;
        }
        try {
            ask(path,
                std::make_shared<const recovery_copy::Read>(recovery_copy::decode(file.readAll())));
            // The loop stops at the first question; answer() or confirmDiscard() calls offerNext()
            // again.
            return;
        } catch (const std::exception& e) {
            keepAside(path, QString::fromUtf8(e.what()));
        }
    }
    emit finished();
}

void RecoveryOffer::ask(const QString& path, const Copy& copy) {
    Alert* alert =
        Alert::ask(&window_, QStringLiteral("Recover unsaved work"), question(copy->origin),
                   {{QStringLiteral("laterButton"), QStringLiteral("Later")},
                    {QStringLiteral("discardButton"), QStringLiteral("Discard")},
                    {QStringLiteral("recoverButton"), QStringLiteral("Recover")}},
                   QStringLiteral("recoverButton"),
                   [this, path, copy](const QString& choice) { answer(path, copy, choice); });
    alert->setObjectName(QStringLiteral("recoveryOffer"));
}

void RecoveryOffer::answer(const QString& path, const Copy& copy, const QString& choice) {
    if (choice == QStringLiteral("discardButton")) {
        confirmDiscard(path, copy);
        return;
    }
    // Any choice but the two named buttons counts as "Later": the store is not touched and the
    // next copy is offered.
    if (choice != QStringLiteral("recoverButton")) {
        offerNext();
        return;
    }
    try {
        recover_(*copy);
    } catch (const std::exception& e) {
        keepAside(path, QString::fromUtf8(e.what()));
        offerNext();
        return;
    }
    // Adopted only after recover_ has returned: if that throws, the copy is kept aside instead.
    // Clearing the list drops the remaining offers without touching their files.
    store_.adopt(path);
    left_.clear();
    emit finished();
}

void RecoveryOffer::confirmDiscard(const QString& path, const Copy& copy) {
    Alert* alert = Alert::ask(
        &window_, QStringLiteral("Discard recovery copy"),
        QStringLiteral("Delete the recovery copy of \u201c%1\u201d? Its unsaved changes will be "
                       "lost.")
            .arg(copy->origin.title),
        {{QStringLiteral("cancelButton"), QStringLiteral("Cancel")},
         {QStringLiteral("deleteButton"), QStringLiteral("Delete")}},
        QStringLiteral("cancelButton"), [this, path, copy](const QString& choice) {
            if (choice == QStringLiteral("deleteButton")) {
                store_.discard(path);
                offerNext();
            } else {
                // Anything but "Delete" leads back to the first question about the same copy.
                ask(path, copy);
            }
        });
    alert->setObjectName(QStringLiteral("discardConfirmation"));
}

void RecoveryOffer::keepAside(const QString& path, const QString& reason) {
    // Moved first, because the message names the file it ended up as.
    const QString aside = store_.keepAside(path);
    showFailure(&window_,
                QStringLiteral("A recovery copy could not be read. It was kept aside as %1.")
                    .arg(QFileInfo(aside).fileName()),
                reason);
}
