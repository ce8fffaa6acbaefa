/*
 * Times the saving of one large drawing, first making the text alone, then making it and writing
 * it to disk, so that the difference shows the cost of the file. Both take the drawing from
 * sharedDrawing before their loops, which keeps its generation out of the timing.
 */
#include "bench_main.h"
#include "document_generator.h"
#include "file/document_writer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A document of about 84 MB, the size where saving used to take seconds.
constexpr int kLargeDocument = 122000;

void documentText(benchmark::State& state) {
    const QList<LayerPtr>& layers = sharedDrawing(static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes += document_writer::documentText(initialDocumentInfo(), layers).size();
    state.SetBytesProcessed(bytes);
}
BENCHMARK(documentText)->Arg(kLargeDocument)->Unit(benchmark::kMillisecond);

void saveToDisk(benchmark::State& state) {
    const QList<LayerPtr>& layers = sharedDrawing(static_cast<int>(state.range(0)));
    // Must outlive the loop: its destructor removes the folder together with the saved file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.lmt"));
    for (auto _ : state)
        document_writer::writeFile(path,
                                   document_writer::documentText(initialDocumentInfo(), layers));
}
BENCHMARK(saveToDisk)->Arg(kLargeDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
