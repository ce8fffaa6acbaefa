#pragma once

#include "file/recovery_copy.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class RecoveryStore;
class QWidget;

// At a window's start: the recovery copies that runs which did not end normally left behind,
// offered one at a time. "Recover" hands the copy's drawing to the window and makes the copy
// the window's own until the work is saved; "Discard" deletes it once confirmed; "Later", or
// closing the question, keeps it for the next start. A copy older than its document's file
// says so. One that cannot be read is told and kept aside. After one is recovered, the others
// wait for the next start.
class RecoveryOffer : public QObject {
    Q_OBJECT

public:
    // Makes the drawing the window's document; throws when it cannot be rebuilt.
    using Recover = std::function<void(const recovery_copy::Read& copy)>;

    RecoveryOffer(RecoveryStore& store, QWidget& window, Recover recover,
                  QObject* parent = nullptr);

    // Looks for copies and asks about the first.
    void start();

signals:
    // Every copy has had its answer.
    void finished();

private:
    // Shared by the questions about it: a read document is not copied.
    using Copy = std::shared_ptr<const recovery_copy::Read>;

    void offerNext();
    void ask(const QString& path, const Copy& copy);
    void answer(const QString& path, const Copy& copy, const QString& choice);
    void confirmDiscard(const QString& path, const Copy& copy);
    void keepAside(const QString& path, const QString& reason);

    RecoveryStore& store_;
    QWidget& window_;
    Recover recover_;
    QStringList left_;
};
