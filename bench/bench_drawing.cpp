#include "bench_main.h"
#include "canvas/drawing_area.h"
#include "document_generator.h"
#include "drawing/pen.h"
#include "layers/layer_manager.h"
#include "render/color_pick.h"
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
    layers.setLayers(generateDrawing(static_cast<int>(state.range(0))));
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

// A zigzag across the canvas, as a long hand-drawn stroke covers it.
QList<QPointF> strokeOf(int points) {
    QList<QPointF> stroke;
    stroke.reserve(points);
    for (int i = 0; i < points; ++i)
        stroke.append(QPointF(100 + (i % 1000) * 0.9, 100 + 40 * ((i / 1000) % 10)));
    return stroke;
}

// One pointer move of a pen stroke that already has the given number of points, on an empty
// layer, including the repaint it causes. The stroke is put back to its length every 100
// moves, so that it stays that long.
void longStrokeMove(benchmark::State& state) {
    LayerManager layers;
    layers.clearAndInitialize(1225, 541);
    DrawingSettings settings;
    settings.setStrokeWidth(5);
    settings.setDrawingTool(DrawingTool::pen);
    DrawingArea area(layers, settings);
    area.resize(1227, 543);
    area.show();
    QApplication::processEvents();

    const QList<QPointF> stroke = strokeOf(static_cast<int>(state.range(0)));
    send(area, QEvent::MouseButtonPress, stroke.first(), Qt::LeftButton);
    send(area, QEvent::MouseMove, stroke.first() + QPointF(20, 0), Qt::LeftButton);
    auto& pen = static_cast<Pen&>(*area.currentStep());
    int moves = 0;
    for (auto _ : state) {
        if (moves++ % 100 == 0) {
            state.PauseTiming();
            pen.setPoints(stroke);
            pen.updatePath();
            state.ResumeTiming();
        }
        const QPointF at = stroke.last() + QPointF((moves % 100) * 2.0, moves % 7);
        send(area, QEvent::MouseMove, at, Qt::LeftButton);
        QApplication::processEvents();
    }
    send(area, QEvent::MouseButtonRelease, stroke.last(), Qt::NoButton);
}
BENCHMARK(longStrokeMove)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One pipette pick on a drawing of that many objects, at places spread over the page.
void pipettePick(benchmark::State& state) {
    const QList<LayerPtr> layers = generateDrawing(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            color_pick::colorAt(layers, QPointF((i * 97) % 1223, (i * 31) % 539)));
        ++i;
    }
}
BENCHMARK(pipettePick)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
