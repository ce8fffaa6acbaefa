#include "canvas/drawing_area.h"
#include "canvas/layer_manager.h"
#include "document_generator.h"
#include "settings/drawing_settings.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

void send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// One pointer move of a pen stroke on a layer that already holds the given number of
// objects, including the repaint it causes.
void penMove(benchmark::State& state) {
    LayerManager layers;
    layers.resetLayers(generateDrawing(static_cast<int>(state.range(0))));
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::pen);
    DrawingArea area(layers, settings);
    area.resize(1225, 541);
    area.show();
    QApplication::processEvents();

    send(area, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPointF at(100 + (step % 1000) * 0.9, 100 + 40 * ((step / 1000) % 10));
        send(area, QEvent::MouseMove, at, Qt::LeftButton);
        QApplication::processEvents();
    }
    send(area, QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton);
}
BENCHMARK(penMove)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
