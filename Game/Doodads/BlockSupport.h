// Helpers the sources of AttackDetecterDoodad and SmashBlock share.
#pragma once

#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkCasts.h"

namespace Corvane::Speck
{
inline bool IsHero(IDoodad* doodad)
{
    return doodad != nullptr && ScriptViewAs<Tobbin>(FrameworkObjectOf(doodad)) != nullptr;
}

// A projectile the hero shot.
inline bool IsHeroProjectile(IDoodad* doodad)
{
    auto* projectile = doodad != nullptr ? ScriptViewAs<Projectile>(FrameworkObjectOf(doodad)) : nullptr;
    return projectile != nullptr && IsHero(projectile->get_shooter());
}
}
