#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Classes/HostEnvironment.h"

namespace
{
// The variable as the test found it, put back when it ends.
class ScopedEnvironmentVariable
{
public:
    explicit ScopedEnvironmentVariable(const char* name) : m_Name(name)
    {
        if (const char* value = std::getenv(name))
            m_Old = value;
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_Old)
            setenv(m_Name, m_Old->c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};
} // namespace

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
        if (c.before != nullptr)
            setenv("LP_NUM_THREADS", c.before, 1);
        else
            unsetenv("LP_NUM_THREADS");
        DarevChooseRasteriserThreads();
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), c.after) << "before: " << (c.before != nullptr ? c.before : "unset");
    }
}
