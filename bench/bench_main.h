#pragma once

#include "platform/heap_pages.h"

#include <QByteArray>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <type_traits>
#include <unistd.h>

// Runs the benchmarks registered in the program inside an application of type App, which is
// made as the program makes its own; one that shows anything draws offscreen.
template <typename App>
int runBenchmarks(int argc, char** argv) {
    // Measured as the program runs.
    heap_pages::preferHugePages(argv, environ);
    if constexpr (!std::is_same_v<App, QCoreApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
