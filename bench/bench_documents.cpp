#include "bench_main.h"
#include "document_generator.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "file/document_writer.h"
#include "file/exporter.h"
#include "file/png_encoder.h"
#include "render/band_painting.h"
#include "render/layer_rendering.h"
#include "render/painter.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QByteArray& documentOf(int objects) {
    static std::map<int, QByteArray> texts;
    auto& text = texts[objects];
    if (text.isEmpty())
        text = document_writer::documentText(initialDocumentInfo(), generateDrawing(objects));
    return text;
}

// Reading as Open does: the file's text decoded, every object built, edits re-linked. Freeing
// what was read is not part of reading and is left out of the time.
void readAndRebuild(benchmark::State& state) {
    const QByteArray& text = documentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = document_rebuild::load(DocumentParser::parseText(text));
        benchmark::DoNotOptimize(document);
        state.PauseTiming();
        document = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(readAndRebuild)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void write(benchmark::State& state) {
    const QList<LayerPtr> layers = generateDrawing(static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray text = document_writer::documentText(initialDocumentInfo(), layers);
        bytes += text.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(write)->Arg(20000)->Unit(benchmark::kMillisecond);

// The size of the file goes with the time: a PDF is held to both against the other formats.
void exportAs(benchmark::State& state, ExportFormat format) {
    const QList<LayerPtr> layers = generateDrawing(static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file = exporter::encode(format, layers);
        bytes = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK_CAPTURE(exportAs, svg, ExportFormat::SVG)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportAs, pdf, ExportFormat::PDF)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(exportAs, png, ExportFormat::PNG)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(exportAs, jpg, ExportFormat::JPG)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The packing of a rendered drawing alone: noise-like detail on most of the page.
void encodePng(benchmark::State& state) {
    const QImage picture = renderLayers(generateDrawing(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(png_encoder::encode(picture));
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}
BENCHMARK(encodePng)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void exportLongStroke(benchmark::State& state) {
    const QList<LayerPtr> layers = generateLongStroke(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(exporter::encode(ExportFormat::PNG, layers));
}
BENCHMARK(exportLongStroke)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

QImage blankPicture(const QList<LayerPtr>& layers) {
    QImage image(renderedSize(layers), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// One painter going through every layer, as the window paints: the measure bands are held to.
void renderWithOnePainter(benchmark::State& state) {
    const QList<LayerPtr> layers = generateDrawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QImage image = blankPicture(layers);
        QPainter canvas(&image);
        for (const LayerPtr& layer : layers)
            Painter(layer->steps(), nullptr).paint(canvas, QSizeF(layer->width(), layer->height()));
    }
}
BENCHMARK(renderWithOnePainter)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's layer picture of a long stroke, painted by one painter.
void renderLongStrokeWithOnePainter(benchmark::State& state) {
    const QList<LayerPtr> layers = generateLongStroke(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QImage image = blankPicture(layers);
        QPainter canvas(&image);
        Painter(layers.first()->steps(), nullptr).paint(canvas, QSizeF());
    }
}
BENCHMARK(renderLongStrokeWithOnePainter)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// range(1) bands, 0 for as many as the cores suggest.
void renderInBands(benchmark::State& state) {
    const QList<LayerPtr> layers = generateDrawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QImage image = blankPicture(layers);
        paintInBands(image, layers, static_cast<int>(state.range(1)));
    }
}
BENCHMARK(renderInBands)
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({10000, 0})
    ->Args({10000, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QGuiApplication>(argc, argv);
}
