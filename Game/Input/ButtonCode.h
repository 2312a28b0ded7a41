// The game's buttons, as bits: what every button source reports and ButtonInput answers.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
// Each button owns one bit, so codes combine without clashing: Jump | Run is 2 | 8 = 10. A new
// button needs an unused power of two.
enum class ButtonCode : int32_t
{
    None = 0,
    Action = 1,
    Jump = 2,
    Devo = 4,
    Run = 8,
    Up = 16,
    Down = 32,
    Left = 64,
    Right = 128,
    Start = 256,
    Evo = 512,
    Ok = 1024,
    Cancel = 2048,
    Option = 4096,
};

constexpr ButtonCode operator|(ButtonCode a, ButtonCode b)
{
    // A scoped enum has no bitwise operators of its own, hence the casts; the result may be a mix
    // that no enumerator names.
    return static_cast<ButtonCode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ButtonCode operator&(ButtonCode a, ButtonCode b)
{
    return static_cast<ButtonCode>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
inline ButtonCode& operator|=(ButtonCode& a, ButtonCode b)
{
    return a = a | b;
}
}

SCRIPT_ENUM(Corvane::Speck::ButtonCode, kGameAssemblyName, "Corvane.Speck", "ButtonCode");
