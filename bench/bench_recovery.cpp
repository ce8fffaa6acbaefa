#include "bench_main.h"
#include "document_generator.h"
#include "file/document_snapshot.h"
#include "file/recovery_copy.h"
#include "file/recovery_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// What a recovery copy costs the window's thread: the snapshot of the drawing. It must stay
// well under a frame.
void recoverySnapshot(benchmark::State& state) {
    const QList<LayerPtr>& layers = sharedDrawing(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(document_snapshot::of(layers));
}
BENCHMARK(recoverySnapshot)->Arg(10000)->Unit(benchmark::kMillisecond);

// What it costs the worker: encoding the snapshot and writing the copy.
void recoveryWrite(benchmark::State& state) {
    const QList<LayerPtr> snapshot =
        document_snapshot::of(sharedDrawing(static_cast<int>(state.range(0))));
    QTemporaryDir folder;
    RecoveryStore store(folder.path());
    const recovery_copy::Origin origin{{}, "bench", QDateTime::currentDateTimeUtc()};
    for (auto _ : state)
        store.writeOwn(recovery_copy::encode(origin, initialDocumentInfo(), snapshot));
}
BENCHMARK(recoveryWrite)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
