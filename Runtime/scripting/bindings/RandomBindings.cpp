/*
 * Draws random numbers for script code and lists the three calls that reach it as one binding
 * group. Floats and integers alike come from NextScriptRandomWord, which advances a single shared
 * state, so the order of the draws decides what each caller gets. Saving that state and setting it
 * again later repeats the same sequence.
 */
#include "Platform/ScriptRuntime/InternalCalls/RandomCalls.h"
#include "Runtime/scripting/bindings/RandomBindings.h"

#include <bit>
#include <ctime>

namespace
{
ScriptRandomState g_ScriptRandomState = MakeScriptRandomState(static_cast<uint32_t>(std::time(nullptr)));

uint32_t NextScriptRandomWord()
{
    // A reference, not a copy: the steps below must move the shared state on.
    ScriptRandomState& s = g_ScriptRandomState;
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

// The low 23 bits times the float just above 2^-23: the largest value rounds to exactly 1,
// so both ends of 0..1 can come up.
float NextScriptRandomFloat()
{
    constexpr float kScriptRandomFloatScale = std::bit_cast<float>(0x34000001u);
    // 23 bits fit a float exactly, so the conversion loses nothing.
    return static_cast<float>(NextScriptRandomWord() & 0x7FFFFFu) * kScriptRandomFloatScale;
}

float Random_get_value()
{
    return NextScriptRandomFloat();
}

float Random_Range(float min, float max)
{
    const float u = NextScriptRandomFloat();
    // The draw weighs min, not max: Range(2, 10) with u = 0.25 gives 0.5 + 7.5 = 8.
    return min * u + max * (1.0f - u);
}

// The span and the modulo on unsigned 32 bits, so the full int range works; equal bounds take
// no step.
int32_t Random_RandomRangeInt(int32_t min, int32_t max)
{
    // max itself never comes up: for (0, 10) the word 23 gives 0 + 23 % 10 = 3.
    if (min < max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) +
                                    NextScriptRandomWord() % (static_cast<uint32_t>(max) - static_cast<uint32_t>(min)));
    // Swapped bounds count down from min, again without max: (5, 2) can give 5, 4 or 3.
    if (min > max)
        return static_cast<int32_t>(static_cast<uint32_t>(min) -
                                    NextScriptRandomWord() % (static_cast<uint32_t>(min) - static_cast<uint32_t>(max)));
    return min;
}

const InternalCallEntry kRandomCalls[] = {
    BindInternalCall<InternalCalls::Random::Range>(&Random_Range),
    BindInternalCall<InternalCalls::Random::RandomRangeInt>(&Random_RandomRangeInt),
    BindInternalCall<InternalCalls::Random::get_value>(&Random_get_value),
};

const InternalCallGroup kRandomBindingGroups[] = {
    {"RevazErevav.Random", kRandomCalls},
};
}

ScriptRandomState MakeScriptRandomState(uint32_t seed)
{
    ScriptRandomState state;
    state.x = seed;
    // The plus 1 keeps the state from being all zero, which the xorshift could never leave: seed 0
    // gives y = 1.
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
    return state;
}

ScriptRandomState GetScriptRandomState()
{
    return g_ScriptRandomState;
}

void SetScriptRandomState(const ScriptRandomState& state)
{
    g_ScriptRandomState = state;
}

std::span<const InternalCallGroup> GetRandomBindingGroups()
{
    return kRandomBindingGroups;
}
