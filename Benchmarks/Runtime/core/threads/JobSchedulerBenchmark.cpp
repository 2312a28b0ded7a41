// The scheduler's own cost: groups of jobs that do nothing, on every processor but one.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "Runtime/core/threads/JobScheduler.h"

namespace
{
void* EmptyJob(void* userData)
{
    return userData;
}

void BM_EmptyJobGroup(benchmark::State& state)
{
    const int jobCount = static_cast<int>(state.range(0));
    const int workers = state.range(1) < 0
                            ? JobScheduler::WorkerCountForProcessors(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)))
                            : static_cast<int>(state.range(1));
    JobScheduler scheduler(workers, 16, -1);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(jobCount);
        for (int i = 0; i < jobCount; ++i)
            scheduler.SubmitJob(group, EmptyJob, nullptr, nullptr);
        scheduler.WaitForGroup(group);
    }
    state.SetItemsProcessed(state.iterations() * jobCount);
    state.counters["workers"] = workers;
}
}

// Second argument: workers, -1 for the engine's own rule.
BENCHMARK(BM_EmptyJobGroup)
    ->Args({1, -1})
    ->Args({64, -1})
    ->Args({1024, -1})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Args({1024, 3})
    ->UseRealTime();
