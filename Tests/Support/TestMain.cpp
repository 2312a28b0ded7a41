// Entry point of every test program: records the main thread and gives it its allocators
// and temporary stack before any test runs, the way the engine's start does. Sanitizer
// builds route every label to the system heap and have no hub.
#include <gtest/gtest.h>

#include "Runtime/core/sync/CurrentThread.h"
#if !BRAMBLETON_PLAIN_MALLOC
#include "Runtime/core/memory/AllocatorHub.h"
#endif

int main(int argc, char** argv)
{
    RecordMainThreadID();
#if !BRAMBLETON_PLAIN_MALLOC
    GetAllocatorHub().ThreadInitialize(0);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
