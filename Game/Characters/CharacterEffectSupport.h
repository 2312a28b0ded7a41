// Helpers the sources of CharacterSfx, EvolvesTobbinMaterialTween and GotHitColorTween share.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

inline constexpr float kEffectsPi = 3.1415927f;
}
