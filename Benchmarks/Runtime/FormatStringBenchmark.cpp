#include <benchmark/benchmark.h>

#include "Runtime/core/logging/FormatString.h"

static void BM_FormatString(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatString("%s at %d: %f", "object", 42, 1.5));
}
BENCHMARK(BM_FormatString);
