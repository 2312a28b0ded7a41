// The character contract shared by the hero and the enemies: a placed object with a movement
// controller, a character sheet, health, a hit box, effects and an animation facade, that takes
// damage, starts and completes its death and leaves the level.
#pragma once

#include "Game/DoodadBase/IDoodad.h"
#include "Game/Presentation/Anim.h"

namespace Corvane::Speck
{
class MovementController;
class CharacterSheet;
class HealthController;
class HitBox;
class CharacterVFX;

struct ICharacter : public virtual IDoodad
{
    SCRIPT_VIRTUAL_INTERFACE(ICharacter, kGameAssemblyName, "Corvane.Speck", "ICharacter")
public:
    virtual MovementController* get_movementController() = 0;
    virtual CharacterSheet* get_characterSheet() = 0;
    virtual HealthController* get_healthController() = 0;
    virtual HitBox* get_hitBox() = 0;
    virtual CharacterVFX* get_characterVfx() = 0;
    virtual RevazErevav::Transform* get_transform() = 0;
    virtual Anim* get_characterAnimation() = 0;
    virtual void TakeDamage(IDoodad* damageSource, float damage) = 0;
    virtual void StartDeath() = 0;
    virtual void DeathComplete() = 0;
    virtual void Exit() = 0;
};
}
