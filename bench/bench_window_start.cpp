// How long a start with a large restored document takes until the drawing shows: the real
// window, off-screen, from its creation to the end of the canvas's first paint.
#include "bench_main.h"
#include "canvas/drawing_area.h"
#include "document_generator.h"
#include "file/document_folder.h"
#include "file/document_writer.h"
#include "page/drawer_page.h"
#include "page/lumatrace_application.h"
#include "page/my_drawing_app.h"
#include "platform/preferences.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Notes the first paint of the canvas; it has ended once the event loop returns.
class FirstPaint : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<DrawingArea*>(watched))
            seen = true;
        return false;
    }
};

void windowStartWithRestoredDocument(benchmark::State& state) {
    QTemporaryDir documents;
    qputenv("LUMATRACE_DOCUMENTS_DIR", documents.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, documents.path());
    preferences::setHasUnderstoodInfoPage(true);
    const QString path = document_folder::documentPath(QStringLiteral("large"));
    document_writer::writeFile(
        path, document_writer::documentText(initialDocumentInfo(),
                                            generateDrawing(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        FirstPaint firstPaint;
        qApp->installEventFilter(&firstPaint);
        QElapsedTimer clock;
        clock.start();
        {
            MyDrawingApp window;
            window.resize(1280, 720);
            window.show();
            while (!firstPaint.seen || !window.drawerPage() || !window.drawerPage()->isStarted())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
            state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        }
        qApp->removeEventFilter(&firstPaint);
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(windowStartWithRestoredDocument)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<LumatraceApplication>(argc, argv);
}
