// A projectile that can itself be shot down: its hit box takes the shooter as owner, and a hit
// plays its death clip and destroys it once the clip is over.
#pragma once

#include "Game/Characters/AnimProjectile.h"
#include "Game/DoodadBase/IDoodad.h"

namespace Corvane::Speck
{
class HitBox;

class LivingProjectile : public AnimProjectile
{
    SCRIPT_CLASS(LivingProjectile, AnimProjectile, kGameAssemblyName, "Corvane.Speck", "LivingProjectile")
public:
    void OnInitialize() override;
    void OnEnable();
    void OnDisable();
    void HandleHit(IDoodad* thingThatHitUs, float damage);

    HitBox* m_hitBox = nullptr;
    ScriptString* m_defaultClipName = nullptr;
    ScriptString* m_dieClipName = nullptr;
};
}
