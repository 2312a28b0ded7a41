// An object characters attack: it takes the hero's hits from its hit box.
#pragma once

#include "Game/DoodadBase/CharacterControllerHitDoodad.h"

namespace Corvane::Speck
{
class HitBox;

class AttackDetecterDoodad : public CharacterControllerHitDoodad
{
    SCRIPT_CLASS(AttackDetecterDoodad, CharacterControllerHitDoodad, kGameAssemblyName, "Corvane.Speck",
                 "AttackDetecterDoodad")
public:
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    virtual void OnAttacked(IDoodad* thingThatHit, float damage) = 0;
    void OnDestroy();
    // Hits without an attacker and the hero's reach OnAttacked.
    void OnHit(IDoodad* thingThatHit, float damage);

    HitBox* m_hitBox = nullptr;
};
}
