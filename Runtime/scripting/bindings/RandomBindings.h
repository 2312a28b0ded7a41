// The internal calls of RevazErevav.Random over the engine's one generator: xorshift with 128
// bits of state, seeded once from the calendar time at program start and never reseeded, so two
// processes started within the same second draw the same sequence (a scripted run at a fixed
// frame step seeds it with a fixed value instead, before any script runs). Not locked: only the main
// thread draws. Uses nothing but the internal-call registry.
#pragma once

#include <cstdint>
#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

struct ScriptRandomState
{
    uint32_t x, y, z, w;
};

// The state a seed gives: x = seed, then each word the previous one times 1812433253 plus 1.
ScriptRandomState MakeScriptRandomState(uint32_t seed);

// The generator's state: for tests that need a known sequence (and put the old one back), and
// for the program's start-up to fix the seed of a scripted run.
ScriptRandomState GetScriptRandomState();
void SetScriptRandomState(const ScriptRandomState& state);

std::span<const InternalCallGroup> GetRandomBindingGroups();
