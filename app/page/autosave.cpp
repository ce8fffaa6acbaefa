/*
 * Writes recovery copies of unsaved work. Drawing changes and the window's deactivation are
 * reported to the schedule, after which followSchedule either starts a copy that is due or sets
 * the single-shot timer to ask again. One copy is written at a time; finishWriting then asks the
 * schedule once more, for work that came up meanwhile. All times given to the schedule are
 * milliseconds of the one elapsed timer.
 */
#include "page/autosave.h"

#include "file/document_snapshot.h"
#include "file/recovery_copy.h"
#include "file/recovery_store.h"
#include "page/app_models.h"

#include <QDateTime>
#include <QEvent>
#include <QWidget>
#include <QtConcurrent>

#include <exception>

Autosave::Autosave(AppModels& models, RecoveryStore& store, QWidget& window, qint64 interval,
                   QObject* parent)
    : QObject(parent), models_(models), store_(store), schedule_(interval),
      wasSaved_(models.drawingSettings.isSaved()) {
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Autosave::followSchedule);
    connect(&models_.drawingSettings, &DrawingSettings::drawingChanged, this,
            &Autosave::drawingChanged);
    connect(&models_.drawingSettings, &Observable::changed, this, &Autosave::savedStateChanged);
    connect(&writing_, &QFutureWatcher<QString>::finished, this, &Autosave::finishWriting);
    window.installEventFilter(this);
}

// A copy being written when the window ends is waited for, then removed with the rest: the
// run ends normally.
Autosave::~Autosave() {
    // The worker holds a plain pointer to the store and may be about to create the copy; removing
    // first could leave that copy behind.
    writing_.waitForFinished();
    store_.removeOwn();
}

bool Autosave::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate)
        writeNow();
    // The window still handles the event itself; this only listens.
    return false;
}

void Autosave::writeNow() {
    schedule_.focusLost(clock_.elapsed());
    followSchedule();
}

void Autosave::drawingChanged() {
    schedule_.changed(clock_.elapsed());
    followSchedule();
}

void Autosave::savedStateChanged() {
    const bool saved = models_.drawingSettings.isSaved();
    // Acts only when the flag flips; a signal that leaves it as it was does nothing.
    if (saved == wasSaved_)
        return;
    wasSaved_ = saved;
    if (!saved)
        return;
    schedule_.saved();
    timer_.stop();
    // A copy still being written is removed once it is.
    if (!isWriting())
        store_.removeOwn();
}

void Autosave::followSchedule() {
    const qint64 now = clock_.elapsed();
    if (schedule_.isDue(now) && !isWriting()) {
        startWriting();
        return;
    }
    // QTimer takes no negative interval: a due time of 5000 seen at 5200 gives 0, not -200.
    if (schedule_.dueAt())
        timer_.start(static_cast<int>(std::max<qint64>(*schedule_.dueAt() - now, 0)));
}

// Only the snapshot is taken here; encoding and writing, the slow part, run on a worker.
void Autosave::startWriting() {
    schedule_.taken();
    const DocumentManager& documents = models_.documentManager;
    const recovery_copy::Origin origin{documents.filePath(), documents.documentName(),
                                       QDateTime::currentDateTimeUtc()};
    const DocumentInfo info = documents.documentInfo();
    QList<LayerPtr> layers = document_snapshot::of(models_.layerManager.layers());
    const RecoveryStore* store = &store_;
    // Captured by value, so the worker reads no models, which can change while it encodes.
    // Failures come back as the returned text, empty meaning success.
    writing_.setFuture(QtConcurrent::run([store, origin, info, layers]() -> QString {
        try {
            store->writeOwn(recovery_copy::encode(origin, info, layers));
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }));
}

void Autosave::finishWriting() {
    const QString reason = writing_.result();
    // The document was saved while the copy was being written; savedStateChanged left the removal
    // to this point.
    if (models_.drawingSettings.isSaved()) {
        store_.removeOwn();
        return;
    }
    if (reason.isEmpty()) {
        emit written();
    } else {
        schedule_.failed(clock_.elapsed());
        emit failed(reason);
    }
    followSchedule();
}
