// Random over the engine's generator, from known states: the draws scripts see, both ends of
// the float draw, and the integer ranges in either order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/scripting/bindings/RandomBindings.h"
#include "ScriptEngine/Random.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::Random;

bool SameRandomState(const ScriptRandomState& a, const ScriptRandomState& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Each test starts from a state it chooses and gives the process's sequence back.
class RandomTest : public testing::Test
{
protected:
    void SetUp() override { m_Saved = GetScriptRandomState(); }
    void TearDown() override { SetScriptRandomState(m_Saved); }

    ScriptRandomState m_Saved{};
};

const ScriptRandomState kSeedOneState{1u, 1812433254u, 1900727103u, 3690981084u};

TEST_F(RandomTest, SeedingChainsEachWordFromThePrevious)
{
    EXPECT_TRUE(SameRandomState(MakeScriptRandomState(1), kSeedOneState));
}

TEST_F(RandomTest, DrawsFromAKnownStateAreFixed)
{
    SetScriptRandomState(kSeedOneState);
    EXPECT_EQ(Random::get_value(), 0.99968469f);

    SetScriptRandomState(kSeedOneState);
    std::vector<int32_t> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(Random::Range(0, 10));
    EXPECT_EQ(draws, (std::vector<int32_t>{4, 8, 6, 2, 0}));
}

TEST_F(RandomTest, EqualIntegerBoundsTakeNoStep)
{
    SetScriptRandomState(kSeedOneState);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_TRUE(SameRandomState(GetScriptRandomState(), kSeedOneState));

    // A span of one still draws.
    EXPECT_EQ(Random::Range(0, 1), 0);
    EXPECT_FALSE(SameRandomState(GetScriptRandomState(), kSeedOneState));
}

TEST_F(RandomTest, FloatDrawReachesBothEnds)
{
    // x = 0 leaves only w ^ (w >> 19): zero gives u = 0; 0x7FFFF0 gives 23 one bits, u = 1.
    const ScriptRandomState lowest{0u, 0u, 0u, 0u};
    const ScriptRandomState highest{0u, 0u, 0u, 0x7FFFF0u};

    SetScriptRandomState(lowest);
    EXPECT_EQ(Random::get_value(), 0.0f);
    SetScriptRandomState(highest);
    EXPECT_EQ(Random::get_value(), 1.0f);

    // min*u + max*(1 - u): u = 0 gives max, u = 1 gives min.
    SetScriptRandomState(lowest);
    EXPECT_EQ(Random::Range(2.0f, 7.0f), 7.0f);
    SetScriptRandomState(highest);
    EXPECT_EQ(Random::Range(2.0f, 7.0f), 2.0f);
}

TEST_F(RandomTest, IntegerRangesKeepTheirBoundsInEitherOrder)
{
    SetScriptRandomState(MakeScriptRandomState(12345));
    for (int i = 0; i < 1000; ++i)
    {
        const int32_t up = Random::Range(-3, 4);
        EXPECT_TRUE(up >= -3 && up < 4) << up;
        const int32_t down = Random::Range(10, 0);
        EXPECT_TRUE(down > 0 && down <= 10) << down;
    }
    // The span of the whole int range does not overflow.
    const int32_t wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}
}
}
