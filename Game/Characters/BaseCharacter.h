// The character contract shared by the hero and the enemies: a placed object with a movement
// controller, a character sheet, health, a hit box, effects and an animation facade, that takes
// damage, starts and completes its death and leaves the level.
#pragma once

#include "Game/DoodadBase/Doodad.h"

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

class BaseCharacter : public Doodad, public virtual ICharacter
{
    SCRIPT_CLASS(BaseCharacter, Doodad, kGameAssemblyName, "Corvane.Speck", "BaseCharacter")
public:
    // The component's own transform.
    RevazErevav::Transform* get_transform() override { return Doodad::get_transform(); }
    RevazErevav::GameObject* get_gameObject() override { return Doodad::get_gameObject(); }
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) override { Doodad::OnInit(parameters); }
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override { return Doodad::get_doodadParameterTypes(); }
    void DrawGizmos() override { Doodad::DrawGizmos(); }
    bool get_supportsPooling() override { return Doodad::get_supportsPooling(); }
    RevazErevav::Vector2 get_position() override { return Doodad::get_position(); }
};
}
