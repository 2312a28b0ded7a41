// The 59-bit human mask: bit 0 the body transform, bits 1-52 muscles 0-51 (bit = muscle + 1),
// bits 53-56 goals 0-3, bits 57 and 58 the left and right hands' finger muscles. Bit i is bit
// i mod 32 of word i / 32. Uses the controller constant's mask record.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/ControllerConstant.h"

namespace dozidad
{
namespace human
{
constexpr uint32_t kMaskRootBit = 0;
constexpr uint32_t kMaskFirstMuscleBit = 1;
constexpr uint32_t kMaskFirstGoalBit = 53;
constexpr uint32_t kMaskLeftHandBit = 57;
constexpr uint32_t kMaskRightHandBit = 58;

inline bool HumanMaskTest(const statemachine::HumanPoseMask& mask, uint32_t bit)
{
    const uint32_t word = bit < 32 ? mask.word0 : mask.word1;
    return ((word >> (bit % 32)) & 1u) != 0;
}

// Every bit of the leg muscles 18-33 (mask bits 19-34) set.
inline bool HumanMaskHasLegs(const statemachine::HumanPoseMask& mask)
{
    for (uint32_t bit = kMaskFirstMuscleBit + 18; bit <= kMaskFirstMuscleBit + 33; ++bit)
    {
        if (!HumanMaskTest(mask, bit))
            return false;
    }
    return true;
}
}
}
