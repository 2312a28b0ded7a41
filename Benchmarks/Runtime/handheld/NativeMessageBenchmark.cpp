// Native messages sent from four threads at once against the plain form of the same work:
// the three texts pushed into a vector under a mutex. Both sides keep what they were given
// until the end of the run, as the queue does until its frame's delivery.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/handheld/NativeMessages.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
constexpr int kSendsPerThread = 50000;

struct PlainNativeMessage
{
    std::string objectName;
    std::string methodName;
    std::string text;
};

std::mutex gPlainMessageMutex;
std::vector<PlainNativeMessage> gPlainMessages;
} // namespace

static void BM_NativeSendMessage(benchmark::State& state)
{
    if (state.thread_index() == 0)
        StartEngineForBenchmarks();
    for (auto _ : state)
        NativeSendMessage("GameServices", "OnScoreReported", "leaderboard.weekly:1234");
    if (state.thread_index() == 0)
    {
        // Nobody is there to receive them: the delivery reports each one, quietly here.
        ConsoleCapture quiet;
        NativeMessageQueue::Get().Deliver();
    }
}
BENCHMARK(BM_NativeSendMessage)->Iterations(kSendsPerThread)->Threads(4)->UseRealTime();

static void BM_MutexVectorPush(benchmark::State& state)
{
    for (auto _ : state)
    {
        PlainNativeMessage message{"GameServices", "OnScoreReported", "leaderboard.weekly:1234"};
        std::lock_guard<std::mutex> lock(gPlainMessageMutex);
        gPlainMessages.push_back(std::move(message));
    }
    if (state.thread_index() == 0)
    {
        std::lock_guard<std::mutex> lock(gPlainMessageMutex);
        gPlainMessages.clear();
        gPlainMessages.shrink_to_fit();
    }
}
BENCHMARK(BM_MutexVectorPush)->Iterations(kSendsPerThread)->Threads(4)->UseRealTime();
