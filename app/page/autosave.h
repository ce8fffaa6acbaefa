#pragma once

#include "file/autosave_schedule.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

struct AppModels;
class RecoveryStore;
class QWidget;

// Keeps a recovery copy of unsaved work in the store, in the background of the person's work:
// the window's thread only copies the drawing, which is encoded and written on a worker. The
// copy follows the schedule, and goes once the document is saved, replaced by a saved one, or
// the window ends normally.
class Autosave : public QObject {
    Q_OBJECT

public:
    Autosave(AppModels& models, RecoveryStore& store, QWidget& window,
             qint64 interval = AutosaveSchedule::defaultInterval, QObject* parent = nullptr);
    ~Autosave() override;

    // Copies what is not copied yet at once, as losing the focus does.
    void writeNow();
    bool isWriting() const { return writing_.isRunning(); }

signals:
    // A copy was written, or could not be: the reason, in words.
    void written();
    void failed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawingChanged();
    void savedStateChanged();
    void followSchedule();
    void startWriting();
    void finishWriting();

    AppModels& models_;
    RecoveryStore& store_;
    AutosaveSchedule schedule_;
    QElapsedTimer clock_;
    QTimer timer_;
    QFutureWatcher<QString> writing_;
    bool wasSaved_ = true;
};
