#include "bench_main.h"
#include "document_generator.h"
#include "render/band_painting.h"
#include "render/painter.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A landscape A4 page at 96 pixels to the inch, on which the generated drawing lies.
const QSizeF a4Page(29.7 * 37.795296, 21 * 37.795296);
const QSize screen(1280, 720);
// What one step of panning uncovers: the screen's top rows.
const QSize panStrip(1280, 60);

const StepList& drawing() {
    static const StepList steps = generateDrawing(10000).first()->steps().value();
    return steps;
}

double scaleOf(const benchmark::State& state) {
    return static_cast<double>(state.range(0)) / 100;
}

// The drawing's point in the top-left corner of a screen centred on the page's middle.
QPointF originOf(double scale) {
    const QPointF middle(a4Page.width() / 2, a4Page.height() / 2);
    return middle - QPointF(screen.width(), screen.height()) / 2 / scale;
}

QImage blankPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void paintInBandsAt(benchmark::State& state, QSize size) {
    const double scale = scaleOf(state);
    const StepList& steps = drawing();
    for (auto _ : state) {
        QImage image = blankPicture(size);
        paintInBands(image, originOf(scale), scale, steps, nullptr);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// What the bands are held to: one painter going through every step.
void paintWithOnePainterAt(benchmark::State& state, QSize size) {
    const double scale = scaleOf(state);
    const ObservableValue<StepList> shown(drawing());
    for (auto _ : state) {
        QImage image = blankPicture(size);
        QPainter canvas(&image);
        canvas.scale(scale, scale);
        canvas.translate(-originOf(scale));
        Painter(shown, nullptr).paint(canvas, a4Page);
        canvas.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// range(0) is the zoom in percent; 50 shows the whole page.
void screenInBands(benchmark::State& state) {
    paintInBandsAt(state, screen);
}
void screenWithOnePainter(benchmark::State& state) {
    paintWithOnePainterAt(state, screen);
}
void panStripInBands(benchmark::State& state) {
    paintInBandsAt(state, panStrip);
}
void panStripWithOnePainter(benchmark::State& state) {
    paintWithOnePainterAt(state, panStrip);
}

void zooms(benchmark::internal::Benchmark* bench) {
    bench->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800);
}
void panZoom(benchmark::internal::Benchmark* bench) {
    bench->Arg(400);
}

// Time is wall-clock time; CPU time is that of every thread.
void measured(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(screenInBands)->Apply(zooms)->Apply(measured);
BENCHMARK(screenWithOnePainter)->Apply(zooms)->Apply(measured);
BENCHMARK(panStripInBands)->Apply(panZoom)->Apply(measured);
BENCHMARK(panStripWithOnePainter)->Apply(panZoom)->Apply(measured);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QGuiApplication>(argc, argv);
}
