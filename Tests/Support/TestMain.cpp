// Entry point of every test program: records the main thread and gives it its allocators
// and temporary stack before any test runs, the way the engine's start does, and starts the
// script collector on it (tests start the script runtime late, often after a loading thread
// attached). Sanitizer builds route every label to the system heap and have no hub.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Tests/Support/MadeScriptAssetSweep.h"
#if !BRAMBLETON_PLAIN_MALLOC
#include "Runtime/core/memory/AllocatorHub.h"
#endif

namespace
{
// A shuffled run names its seed again after the results, where a failure's log ends, so the
// order can be replayed without searching the head of a long log for it. GoogleTest calls the
// end-of-iteration listeners before its own summary, so the seeds wait for the program's end.
class ShuffleSeedPrinter : public testing::EmptyTestEventListener
{
    void OnTestIterationStart(const testing::UnitTest& unitTest, int) override
    {
        m_Seeds.push_back(unitTest.random_seed());
    }
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        for (int seed : m_Seeds)
            std::printf("Shuffled with seed %d (replay: --gtest_shuffle --gtest_random_seed=%d)\n", seed, seed);
        std::fflush(stdout);
    }

    std::vector<int> m_Seeds;
};
}

int main(int argc, char** argv)
{
    RecordMainThreadID();
#if !BRAMBLETON_PLAIN_MALLOC
    GetAllocatorHub().ThreadInitialize(0);
#endif
    ScriptRuntime::StartCollector();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(NewMadeScriptAssetSweep());
    if (GTEST_FLAG_GET(shuffle))
        testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
    return RUN_ALL_TESTS();
}
