// Helpers the sources of CharacterSfx, EvolvesTobbinMaterialTween and GotHitColorTween share.
#pragma once

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

inline constexpr float kEffectsPi = 3.1415927f;

inline std::string EffectsRealTime()
{
    return ScriptRuntime::FormatFloat(SE::Time::get_realtimeSinceStartup(), "");
}
}
