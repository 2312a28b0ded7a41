// Helpers the sources of BaseVent, HorizontalSteamVent, UnderwaterBubbleVent and VerticalSteamVent
// share.
#pragma once

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

// Drops z without rescaling: (0, 0.8, 0.6) becomes (0, 0.8).
inline Vector2 VentFlat(Vector3 v)
{
    return Vector2(v.x, v.y);
}

// Passes a null hero on as null, so the caller has to test the result.
inline TobbinMovementController* VentHeroMovement(Tobbin* hero)
{
    return hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
}

// Gives 0 for an unknown form, that is with no hero or no stats.
inline int32_t VentFormLevel(Tobbin* hero)
{
    return hero != nullptr && hero->get_stats() != nullptr ? hero->get_stats()->get_level() : 0;
}
}
