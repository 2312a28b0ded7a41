// Entry point of every test program: records the main thread before any test runs.
#include <gtest/gtest.h>

#include "Runtime/core/threads/CurrentThread.h"

int main(int argc, char** argv)
{
    RecordMainThreadID();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
