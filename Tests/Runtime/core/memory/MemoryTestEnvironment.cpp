// Gives the test program's main thread its allocators and temporary stack before any
// test runs, the way the engine's runtime start does, so routing tests see the hub
// active. Sanitizer builds route every label to the system heap and skip this.
#include <gtest/gtest.h>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"

namespace
{
class MemoryTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (kAllocatorRoutingEnabled)
            GetAllocatorHub().ThreadInitialize(0);
    }
};

testing::Environment* const gMemoryEnvironment = testing::AddGlobalTestEnvironment(new MemoryTestEnvironment);
}
