// Entry point of every test program: records the main thread and gives it its allocators
// and temporary stack before any test runs, the way the engine's start does. Sanitizer
// builds route every label to the system heap and have no hub.
#include <gtest/gtest.h>

#include <cstdio>

#include "Runtime/core/threads/CurrentThread.h"
#if !BRAMBLETON_PLAIN_MALLOC
#include "Runtime/core/memory/AllocatorHub.h"
#endif

namespace
{
// A shuffled run names its seed again after the results, where a failure's log ends, so the
// order can be replayed without searching the head of a long log for it.
class ShuffleSeedPrinter : public testing::EmptyTestEventListener
{
    void OnTestIterationStart(const testing::UnitTest& unitTest, int) override { m_Seed = unitTest.random_seed(); }
    void OnTestIterationEnd(const testing::UnitTest&, int) override
    {
        std::printf("Shuffled with seed %d (replay: --gtest_shuffle --gtest_random_seed=%d)\n", m_Seed, m_Seed);
        std::fflush(stdout);
    }

    int m_Seed = 0;
};
}

int main(int argc, char** argv)
{
    RecordMainThreadID();
#if !BRAMBLETON_PLAIN_MALLOC
    GetAllocatorHub().ThreadInitialize(0);
#endif
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(shuffle))
        testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
    return RUN_ALL_TESTS();
}
