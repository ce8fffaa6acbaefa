/*
 * Measures the drawing model without a window: rebuilding outlines, undoing and redoing the newest
 * step, and copying a layer. layerOf fills a layer from mixedStep before the timed loop starts, so
 * building the input is not counted. The undo benchmarks pair an undo with a redo, which brings
 * the step back for the next round. Where items are counted, the total is iterations times the
 * argument, so that rates at different sizes can be compared.
 */
#include "bench_main.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "layers/layer_manager.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Places the objects row by row, one unit apart and 800 to a row: number 1601 lands at (1, 2).
// Even numbers give a filled round shape with a contour, odd ones an outlined polygon.
StepPtr mixedStep(int i) {
    const QPointF at(i % 800, (i / 800) % 600);
    if (i % 2 == 0) {
        auto shape = std::make_shared<RoundShape>(at, 0xFF000000, PaintingStyle::fill, 1.0, 30, 20);
        shape->setContour(
            std::make_shared<RoundShape>(at, 0xFF336699, PaintingStyle::stroke, 1.0, 31, 21));
        shape->updatePath();
        return shape;
    }
    auto polygon = std::make_shared<Polygon>(at, 0xFF000000, PaintingStyle::stroke, 1.0,
                                             QList<QPointF>{at}, 25, 25, 5);
    polygon->updatePath();
    return polygon;
}

LayerPtr layerOf(int count) {
    StepList steps;
    steps.reserve(count);
    for (int i = 0; i < count; ++i)
        steps.append(mixedStep(i));
    return std::make_shared<Layer>(std::move(steps), 800, 600);
}

void penUpdatePath(benchmark::State& state) {
    // The points lie 0.1 apart along a sine wave: 10000 of them span 1000 units and about 16
    // waves.
    QList<QPointF> points;
    for (int i = 0; i < state.range(0); ++i)
        points.append(QPointF(i * 0.1, 100 + 50 * std::sin(i * 0.01)));
    Pen pen({0, 0}, 0xFF000000, PaintingStyle::stroke, 2.0, points);
    pen.setRotation(0.3);
    for (auto _ : state) {
        pen.updatePath();
        benchmark::DoNotOptimize(pen.path().elementCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(penUpdatePath)->Arg(10000);

void polygonUpdatePath(benchmark::State& state) {
    Polygon polygon({400, 300}, 0xFF000000, PaintingStyle::stroke, 1.0, {}, 300, 200,
                    state.range(0));
    polygon.setRotation(0.3);
    for (auto _ : state) {
        polygon.updatePath();
        benchmark::DoNotOptimize(polygon.path().elementCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(polygonUpdatePath)->Arg(1000);

// One step undo and one step redo of the newest draw step; each pair also records two
// commands, so the history grows with the iterations as it does for a user.
void undoRedoDrawStep(benchmark::State& state) {
    LayerManager manager;
    manager.addLayer(layerOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        manager.undoDrawStep();
        manager.redoDrawStep();
    }
}
BENCHMARK(undoRedoDrawStep)->Arg(1000)->Arg(10000)->Arg(100000);

void undoRedoEditStep(benchmark::State& state) {
    LayerManager manager;
    const LayerPtr layer = layerOf(static_cast<int>(state.range(0)));
    // The counts used here are even, so the last step has an odd number and the edit turns a
    // polygon.
    const StepPtr target = layer->steps().value().last();
    auto rotate =
        std::make_shared<RotateStep>(target->center(), target->color(), target->paintingStyle(),
                                     target->strokeWidth(), target, 0.0, 0.5);
    // The edit is applied and appended before the manager gets the layer. It is then the newest
    // step, so the undo falls on an edit and not on a drawn object.
    rotate->apply();
    layer->steps().edit().append(rotate);
    manager.addLayer(layer);
    for (auto _ : state) {
        manager.undoDrawStep();
        manager.redoDrawStep();
    }
}
BENCHMARK(undoRedoEditStep)->Arg(1000)->Arg(100000);

void cloneLayer(benchmark::State& state) {
    // One source layer serves all iterations; the returned copy is let go inside the loop, so its
    // release is timed too.
    const LayerPtr layer = layerOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(layer->clone());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(cloneLayer)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
