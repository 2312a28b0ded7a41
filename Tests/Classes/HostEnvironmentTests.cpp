/*
 * Checks that DarevChooseRasteriserThreads sets LP_NUM_THREADS to 0 when it is unset and leaves a
 * number the user chose as it is.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/HostEnvironment.h"
#include "Tests/Support/ScopedEnvironmentVariable.h"

TEST(HostEnvironment, TheRasteriserDrawsOnTheProgramsThreadUnlessTheUserChoseItsThreads)
{
    ScopedEnvironmentVariable kept("LP_NUM_THREADS");
    struct Case
    {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{nullptr, "0"}, Case{"4", "4"}, Case{"0", "0"}, Case{"", ""}})
    {
        // setenv takes no null value, so the unset case has to remove what the surroundings may
        // have set.
        if (c.before != nullptr)
            setenv("LP_NUM_THREADS", c.before, 1);
        else
            unsetenv("LP_NUM_THREADS");
        DarevChooseRasteriserThreads();
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), c.after) << "before: " << (c.before != nullptr ? c.before : "unset");
    }
}
